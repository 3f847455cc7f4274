// The volume commands: volumes, volume, volume-create, volume-update,
// volume-delete, volume-attach, volume-detach and instance-list-volumes.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::models {
struct Volume;
}  // namespace qi::models

namespace qi::plugin::commands::storage {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Volumes : public common::UIWithContextAndClient {
 public:
  explicit Volumes(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
  cli::MaybeError Get(cli::Context& run);
  cli::MaybeError Create(cli::Context& run);
  cli::MaybeError Set(cli::Context& run);
  cli::MaybeError Delete(cli::Context& run);
  cli::MaybeError Attach(cli::Context& run);
  cli::MaybeError Detach(cli::Context& run);
  cli::MaybeError InstanceVolumes(cli::Context& run);

  // The detail view of one volume.
  void print(const models::Volume& volume);
};

Volumes NewVolumes(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> VolumeCommands();

}  // namespace qi::plugin::commands::storage
