// What the owner commands (instance-owner, host-owner, region-owner) share:
// the OpenStack deployment of the service broker's registry that serves the
// targeted region, and the owner table of a host's virtual servers.
#pragma once

#include <string>
#include <string_view>

#include "models/host_info.h"
#include "platform/cli/cli.h"
#include "platform/runtime/runtime.h"
#include "plugin/commands/shared/declare.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands::shared {

struct OpenStackLookup {
  // The id of the first listed deployment whose region is the region, byte
  // for byte; empty when no entry is, or when the first that is has no id
  // (the entries after it are not tried).
  std::string id;
  // The failure of the registry listing; the id is then empty.
  platform::runtime::ErrorPtr error;
};

// Lists the registry, with the run's credentials, and looks the region up.
OpenStackLookup FindOpenStack(const Command& cmd, std::string_view region);

// "failed finding openstack id for region REGION".
std::string NoOpenStackFor(std::string_view region);

// The id of the deployment serving the region, or the failure the command
// ends with: when the registry cannot be listed, listing_failed followed by
// the listing's error text (and its status); when no deployment serves the
// region, NoOpenStackFor(region). These texts are English in every locale.
struct RegionOpenStack {
  std::string id;
  cli::MaybeError failure;
};
RegionOpenStack OpenStackOfRegion(const Command& cmd, std::string_view region, std::string_view listing_failed);

// The translated column headings of the owner tables, fixed on first use.
struct OwnerHeadings {
  std::string Email, ID, IsKvoer, Name, QVMInstanceID, QVMName, GlintbaseIDs;
};
const OwnerHeadings& Headings();

// One row per virtual server on the host: id, name, owner's email, whether
// the owner is a Kvoer, the owner's Glintbase ids; "-" for what is absent.
void PrintHostOwnerInfo(sdk::terminal::UI& ui, const models::HostInfo& host);

}  // namespace qi::plugin::commands::shared
