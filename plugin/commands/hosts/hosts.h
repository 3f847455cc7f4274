// host-owner: the owners of the virtual servers on one host of the targeted
// region.
#pragma once

#include "platform/cli/cli.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::hosts {

namespace cli = platform::cli;

class Hosts {
 public:
  explicit Hosts(common::UIWithContextAndClient& cmd) : Cmd(cmd) {}

  cli::MaybeError Owner(cli::Context& run);

  common::UIWithContextAndClient& Cmd;
};

}  // namespace qi::plugin::commands::hosts
