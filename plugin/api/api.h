// The client of the cloud's platform services that service-list reads: the
// global catalog, to find the service's catalog id, and the resource
// controller, to list the account's instances of it. Every request carries
// the user's access token; an expired token is refreshed once through the
// plug-in context and the request sent again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/common/rest/rest.h"
#include "sdk/plugin/context.h"

namespace qi::plugin::api {

namespace rest = sdk::common::rest;

// Base URLs (scheme and host, no path) of the platform services, production
// and test. Settings of the build: the executable sets them at start-up from
// its build definitions; until then they are empty and no request can be
// sent.
struct PlatformURLs {
  std::string resource_controller;
  std::string resource_controller_test;
  std::string global_catalog;
  std::string global_catalog_test;
};
extern PlatformURLs PlatformServices;

// The service's name in the catalog and in CRNs.
inline constexpr std::string_view kServiceName = "quelt-iaas";

struct QiaasClient {
  // Sends the requests; its default headers carry the access token.
  rest::Client Client;
  sdk::plugin::PluginContext* Pc = nullptr;
  // The resource controller's base URL, without path.
  std::string RcEndpoint;
  // The global catalog's search URL: base URL and "/api/v1".
  std::string CatalogEndpoint;
  std::string QiaasServiceName;
};

// A client with "Authorization" and "X-Auth-User-Token" set to the stored
// access token (token type included). The test services when the API
// endpoint contains "test" or "stage1", else the production ones. Requests
// are traced, certificates always verified, and the host's HTTP time-out
// applies (60 seconds when unset).
QiaasClient NewQiaasClient(sdk::plugin::PluginContext& context);

// The host's HTTP time-out in seconds, as every request of a command run
// uses it: 60 when unset (0), a negative one kept (no limit), and at most
// about a century either way, so that the time-outs and deadlines made from
// it cannot overflow.
int64_t HostTimeoutSeconds(sdk::plugin::PluginContext& context);

// Reads a success body into the caller's result; the reason when it cannot.
using BodyReader = std::function<std::optional<std::string>(std::string_view body)>;

// Sends the request. A first answer 401 refreshes the access token through
// the context (which stores the new pair in the host's configuration),
// replaces the client's default headers by the new token and sends the
// request once more. A failed refresh comes back as an error without a
// response. A success body is given to read when there is one to read; a
// blank body is the error "empty response body".
rest::Result IamCall(QiaasClient& client, const rest::Request& request, const BodyReader& read = nullptr);

}  // namespace qi::plugin::api
