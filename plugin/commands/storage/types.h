// The storage-types command: the storage types of the targeted region.
#pragma once

#include <utility>

#include "platform/cli/cli.h"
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

}  // namespace qi::plugin::commands::storage
