// The command each table entry runs. A row names the family record the
// command builds and the method it calls; commands whose family is not part
// of this build fail with a clear message instead.
#include "platform/fmt/fmt.h"
#include "plugin/commands/app.h"
#include "plugin/commands/compute/instances.h"
#include "plugin/commands/services/services.h"
#include "plugin/commands/storage/types.h"
#include "plugin/commands/storage/volumes.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;

namespace {

// A command whose family record is not part of this build.
CommandAction NotAvailable(std::string name) {
  return [name = std::move(name)](common::UIWithContextAndClient& cmd, cli::Context&) -> cli::MaybeError {
    return utils::FailWithError(platform::fmt::Format("The command '%s' is not available in this build.", name),
                                *cmd.UI);
  };
}

// The action that runs method of a Family record made of the run's record.
template <class Family>
CommandAction Method(cli::MaybeError (Family::*method)(cli::Context&)) {
  return [method](common::UIWithContextAndClient& cmd, cli::Context& run) {
    Family family(cmd);
    return (family.*method)(run);
  };
}

}  // namespace

const std::vector<std::pair<std::string, CommandAction>>& CommandActions() {
  static const std::vector<std::pair<std::string, CommandAction>> actions = [] {
    std::vector<std::pair<std::string, CommandAction>> rows;
    auto unbuilt = [&rows](const char* name) { rows.emplace_back(name, NotAvailable(name)); };
    auto add = [&rows](const char* name, CommandAction action) { rows.emplace_back(name, std::move(action)); };
    // Services
    using services::Services;
    add("service-list", Method(&Services::List));
    add("service-target", Method(&Services::Target));
    // Images
    unbuilt("images");
    unbuilt("image");
    unbuilt("image-create");
    unbuilt("image-delete");
    unbuilt("image-import");
    unbuilt("image-export");
    unbuilt("image-list-catalog");
    // Keys
    unbuilt("keys");
    unbuilt("key");
    unbuilt("key-create");
    unbuilt("key-delete");
    unbuilt("key-update");
    // Instances
    using compute::Instances;
    auto action = [&add](const char* name, std::string word) {
      add(name, [word = std::move(word)](common::UIWithContextAndClient& cmd, cli::Context& run) {
        return Instances(cmd).instanceAction(word, run);
      });
    };
    add("instances", Method(&Instances::List));
    add("instance", Method(&Instances::Get));
    add("instance-capture", Method(&Instances::Capture));
    add("instance-create", Method(&Instances::Create));
    add("instance-delete", Method(&Instances::Delete));
    add("instance-update", Method(&Instances::Set));
    action("instance-start", "start");
    action("instance-stop", "stop");
    action("instance-hard-reboot", "hard-reboot");
    action("instance-soft-reboot", "soft-reboot");
    add("instance-get-console", Method(&Instances::GetConsole));
    unbuilt("instance-owner");
    // Networks
    unbuilt("networks");
    unbuilt("network");
    unbuilt("network-create-private");
    unbuilt("network-create-public");
    unbuilt("network-delete");
    unbuilt("network-update");
    // Storage types
    add("storage-types", Method(&storage::Types::List));
    // Volumes
    using storage::Volumes;
    add("volumes", Method(&Volumes::List));
    add("volume", Method(&Volumes::Get));
    add("volume-create", Method(&Volumes::Create));
    add("volume-delete", Method(&Volumes::Delete));
    add("volume-update", Method(&Volumes::Set));
    add("volume-attach", Method(&Volumes::Attach));
    add("volume-detach", Method(&Volumes::Detach));
    add("instance-list-volumes", Method(&Volumes::InstanceVolumes));
    // Owners
    unbuilt("host-owner");
    unbuilt("region-owner");
    return rows;
  }();
  return actions;
}

}  // namespace qi::plugin::commands
