// region-owner: the owners of the virtual servers on every host of the
// targeted region.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::regions {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Regions : public common::UIWithContextAndClient {
 public:
  explicit Regions(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError Owner(cli::Context& run);
};

Regions NewRegions(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> RegionCommands();

}  // namespace qi::plugin::commands::regions
