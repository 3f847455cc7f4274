// The service instances a user can target: the service's id from the global
// catalog, then every page of the resource controller's listing of that
// service's instances in the targeted resource group. With CUST_ACCT_ID set,
// the cloud instances of that customer's tenant instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "plugin/api/api.h"
#include "sdk/crn/crn.h"
#include "sdk/plugin/context.h"

namespace qi::plugin::commands::services {

// One entry of service-list; JSON {"CRN": text form, "Name": name}.
struct ResourceInstance {
  sdk::crn::CRN CRN;
  std::string Name;
};

// The JSON array of the entries.
void WriteJSON(platform::json::Writer& w, const std::vector<ResourceInstance>& instances);

// A failed listing: its text, and the HTTP status when an answer of a
// service stands behind it.
struct ListingError {
  std::string message;
  std::optional<int> status;
};

struct ServiceID {
  std::string name;
  std::string id;
  std::optional<ListingError> error;
};

// The catalog entry whose "name" or "id" is exactly name: its name and id.
// "Cannot find service " and the name when there is none, in every locale.
ServiceID GetServiceID(api::QiaasClient& client, std::string_view name);

struct ResourceInstances {
  std::vector<ResourceInstance> instances;
  std::optional<ListingError> error;
};

// Bounds of the resource controller's listing, far beyond any real account:
// the pages read, and the bytes of all pages together. A listing that goes
// on past them fails with kListingTooLong.
inline constexpr size_t kMaxListingPages = 1000;
inline constexpr size_t kMaxListingBytes = size_t{64} << 20;
inline constexpr std::string_view kListingTooLong =
    "The listing of service instances did not end within 1000 pages and 64 MiB.";

// The instances of the service in the targeted resource group, in listing
// order, every page read. A next page is followed only when the server gives
// it as a path on the resource controller that was not read yet (the first
// page included); one that is not fails the listing, naming it. On any error
// the list is empty. The lines of customer-account mode and the trace lines
// of a failed catalog or listing request read the same in every locale.
ResourceInstances GetResourceInstances(sdk::plugin::PluginContext& context);

}  // namespace qi::plugin::commands::services
