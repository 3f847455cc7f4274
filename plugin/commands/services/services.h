// The service commands: service-list lists the instances of the service that
// the user can target, service-target stores one of them, by its CRN, as the
// target of every other command.
#pragma once

#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::services {

namespace cli = ::qi::platform::cli;

// The family record: terminal UI, plug-in context and API client of the run
// (neither command sends a request of the service's own API through it).
class Services : public common::UIWithContextAndClient {
 public:
  explicit Services(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  // service-list [--json]
  cli::MaybeError List(cli::Context& run);
  // service-target SERVICE_ID
  cli::MaybeError Target(cli::Context& run);
};

Services NewServices(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> ServiceCommands();

}  // namespace qi::plugin::commands::services
