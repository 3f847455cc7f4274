// The command each table entry runs. A row names the family record the
// command builds and the method it calls; commands whose family is not part
// of this build fail with a clear message instead.
#include "platform/fmt/fmt.h"
#include "plugin/commands/app.h"
#include "plugin/commands/compute/instances.h"
#include "plugin/commands/services/services.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;

namespace {

// A command whose family record is not part of this build.
CommandAction NotAvailable(std::string name) {
  return [name = std::move(name)](UI& ui, PluginContext&, cli::Context&) -> cli::MaybeError {
    return utils::FailWithError(platform::fmt::Format("The command '%s' is not available in this build.", name), ui);
  };
}

}  // namespace

const std::vector<std::pair<std::string, CommandAction>>& CommandActions() {
  static const std::vector<std::pair<std::string, CommandAction>> actions = [] {
    std::vector<std::pair<std::string, CommandAction>> rows;
    auto unbuilt = [&rows](const char* name) { rows.emplace_back(name, NotAvailable(name)); };
    // Services
    using services::Services;
    auto service = [&rows](const char* name, cli::MaybeError (Services::*method)(cli::Context&)) {
      rows.emplace_back(name, [method](UI& ui, PluginContext& context, cli::Context& run) {
        Services family = services::NewServices(ui, context);
        return (family.*method)(run);
      });
    };
    service("service-list", &Services::List);
    service("service-target", &Services::Target);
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
    auto instances = [&rows](const char* name, cli::MaybeError (Instances::*method)(cli::Context&)) {
      rows.emplace_back(name, [method](UI& ui, PluginContext& context, cli::Context& run) {
        Instances family = compute::NewInstances(ui, context);
        return (family.*method)(run);
      });
    };
    auto action = [&rows](const char* name, std::string word) {
      rows.emplace_back(name, [word = std::move(word)](UI& ui, PluginContext& context, cli::Context& run) {
        return compute::NewInstances(ui, context).instanceAction(word, run);
      });
    };
    instances("instances", &Instances::List);
    instances("instance", &Instances::Get);
    instances("instance-capture", &Instances::Capture);
    instances("instance-create", &Instances::Create);
    instances("instance-delete", &Instances::Delete);
    instances("instance-update", &Instances::Set);
    action("instance-start", "start");
    action("instance-stop", "stop");
    action("instance-hard-reboot", "hard-reboot");
    action("instance-soft-reboot", "soft-reboot");
    instances("instance-get-console", &Instances::GetConsole);
    unbuilt("instance-owner");
    // Networks
    unbuilt("networks");
    unbuilt("network");
    unbuilt("network-create-private");
    unbuilt("network-create-public");
    unbuilt("network-delete");
    unbuilt("network-update");
    // Storage types
    unbuilt("storage-types");
    // Volumes
    unbuilt("volumes");
    unbuilt("volume");
    unbuilt("volume-create");
    unbuilt("volume-delete");
    unbuilt("volume-update");
    unbuilt("volume-attach");
    unbuilt("volume-detach");
    unbuilt("instance-list-volumes");
    // Owners
    unbuilt("host-owner");
    unbuilt("region-owner");
    return rows;
  }();
  return actions;
}

}  // namespace qi::plugin::commands
