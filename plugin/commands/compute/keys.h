// The SSH-key commands: keys, key, key-create, key-update and key-delete. The
// keys belong to the tenant of the logged-in account, whichever service
// instance is targeted.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::compute {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Keys : public common::UIWithContextAndClient {
 public:
  explicit Keys(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
  cli::MaybeError Get(cli::Context& run);
  cli::MaybeError Create(cli::Context& run);
  cli::MaybeError Set(cli::Context& run);
  cli::MaybeError Delete(cli::Context& run);
};

Keys NewKeys(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> KeyCommands();

}  // namespace qi::plugin::commands::compute
