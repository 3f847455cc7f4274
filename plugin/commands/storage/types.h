// The storage-types command: the storage types of the targeted region.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::storage {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Types : public common::UIWithContextAndClient {
 public:
  explicit Types(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
};

Types NewTypes(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> StorageTypeCommands();

}  // namespace qi::plugin::commands::storage
