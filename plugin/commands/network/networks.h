// The network commands: networks, network, network-create-private,
// network-create-public, network-update and network-delete.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::models {
struct Network;
}  // namespace qi::models

namespace qi::plugin::commands::network {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Networks : public common::UIWithContextAndClient {
 public:
  explicit Networks(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
  cli::MaybeError Get(cli::Context& run);
  cli::MaybeError CreatePrivate(cli::Context& run);
  cli::MaybeError CreatePublic(cli::Context& run);
  cli::MaybeError Delete(cli::Context& run);
  cli::MaybeError Set(cli::Context& run);

  // The detail view of one network.
  void print(const models::Network& network);
};

Networks NewNetworks(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> NetworkCommands();

}  // namespace qi::plugin::commands::network
