// The virtual-server instance commands: instances, instance, instance-create,
// instance-update, instance-delete, the four state actions, instance-capture,
// instance-get-console and instance-owner.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::models {
struct QVMInstance;
}  // namespace qi::models

namespace qi::plugin::commands::compute {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Instances : public common::UIWithContextAndClient {
 public:
  explicit Instances(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
  cli::MaybeError Get(cli::Context& run);
  cli::MaybeError Create(cli::Context& run);
  cli::MaybeError Set(cli::Context& run);
  cli::MaybeError Delete(cli::Context& run);
  cli::MaybeError Capture(cli::Context& run);
  cli::MaybeError GetConsole(cli::Context& run);
  // instance-owner: the owner of one instance, from the service broker's
  // registry of the targeted region.
  cli::MaybeError Owner(cli::Context& run);
  // instance-start, instance-stop, instance-hard-reboot, instance-soft-reboot:
  // "start", "stop", "hard-reboot" or "soft-reboot".
  cli::MaybeError instanceAction(std::string_view action, cli::Context& run);
  cli::MaybeError Start(cli::Context& run) { return instanceAction("start", run); }
  cli::MaybeError Stop(cli::Context& run) { return instanceAction("stop", run); }
  cli::MaybeError HardReboot(cli::Context& run) { return instanceAction("hard-reboot", run); }
  cli::MaybeError SoftReboot(cli::Context& run) { return instanceAction("soft-reboot", run); }

  // The detail view of one instance.
  void printInstance(const models::QVMInstance& instance);
};

Instances NewInstances(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> InstanceCommands();

}  // namespace qi::plugin::commands::compute
