// region-owner: the owners of the virtual servers on every host of the
// targeted region.
#pragma once

#include "platform/cli/cli.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::regions {

namespace cli = platform::cli;

class Regions {
 public:
  explicit Regions(common::UIWithContextAndClient& cmd) : Cmd(cmd) {}

  cli::MaybeError Owner(cli::Context& run);

  common::UIWithContextAndClient& Cmd;
};

}  // namespace qi::plugin::commands::regions
