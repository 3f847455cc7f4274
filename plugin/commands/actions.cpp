// The command each table entry runs. A row names the family record the
// command builds and the method it calls.
#include "plugin/commands/app.h"
#include "plugin/commands/compute/images.h"
#include "plugin/commands/compute/instances.h"
#include "plugin/commands/compute/keys.h"
#include "plugin/commands/hosts/hosts.h"
#include "plugin/commands/network/networks.h"
#include "plugin/commands/regions/regions.h"
#include "plugin/commands/services/services.h"
#include "plugin/commands/storage/types.h"
#include "plugin/commands/storage/volumes.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;

namespace {

// The action that runs method of a Family record made of the run's record.
template <class Family>
CommandAction Method(cli::MaybeError (Family::*method)(cli::Context&)) {
  // The method pointer is captured by value, and each run builds a new Family record from the
  // command record, so no state carries over between runs.
  return [method](common::UIWithContextAndClient& cmd, cli::Context& run) {
    Family family(cmd);
    return (family.*method)(run);
  };
}

}  // namespace

const std::vector<std::pair<std::string, CommandAction>>& CommandActions() {
  // The table is built once, on the first call, by an immediately invoked lambda. Function-local
  // static initialisation is thread-safe, and the returned reference stays valid for the rest of
  // the program.
  static const std::vector<std::pair<std::string, CommandAction>> actions = [] {
    std::vector<std::pair<std::string, CommandAction>> rows;
    // Rows keep their insertion order, and names are not checked for duplicates here.
    auto add = [&rows](const char* name, CommandAction action) { rows.emplace_back(name, std::move(action)); };
    // Services
    using services::Services;
    add("service-list", Method(&Services::List));
    add("service-target", Method(&Services::Target));
    // Images
    using compute::Images;
    add("images", Method(&Images::List));
    add("image", Method(&Images::Get));
    add("image-create", Method(&Images::Create));
    add("image-delete", Method(&Images::Delete));
    add("image-import", Method(&Images::Import));
    add("image-export", Method(&Images::Export));
    add("image-list-catalog", Method(&Images::ListCatalog));
    // Keys
    using compute::Keys;
    add("keys", Method(&Keys::List));
    add("key", Method(&Keys::Get));
    add("key-create", Method(&Keys::Create));
    add("key-delete", Method(&Keys::Delete));
    add("key-update", Method(&Keys::Set));
    // Instances
    using compute::Instances;
    // The four power commands share one Instances method and differ only in the word they pass;
    // each lambda owns its moved copy of that word.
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
    // For example, "instance-start" runs instanceAction("start", run) on a new Instances record.
    action("instance-start", "start");
    action("instance-stop", "stop");
    action("instance-hard-reboot", "hard-reboot");
    action("instance-soft-reboot", "soft-reboot");
    add("instance-get-console", Method(&Instances::GetConsole));
    add("instance-owner", Method(&Instances::Owner));
    // Networks
    using network::Networks;
    add("networks", Method(&Networks::List));
    add("network", Method(&Networks::Get));
    add("network-create-private", Method(&Networks::CreatePrivate));
    add("network-create-public", Method(&Networks::CreatePublic));
    add("network-delete", Method(&Networks::Delete));
    add("network-update", Method(&Networks::Set));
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
    // This instance-named command is served by the Volumes family, not by Instances.
    add("instance-list-volumes", Method(&Volumes::InstanceVolumes));
    // Owners
    add("host-owner", Method(&hosts::Hosts::Owner));
    add("region-owner", Method(&regions::Regions::Owner));
    return rows;
  }();
  return actions;
}

}  // namespace qi::plugin::commands
