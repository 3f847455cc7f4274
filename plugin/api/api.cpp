/*
 * Builds the client for the resource controller and global catalog, and sends requests with a
 * single token refresh on 401. NewQiaasClient fixes the time-out, token headers and endpoints
 * once; IamCall reuses that client, replaces its default headers when the token is refreshed, and
 * hands the body to the caller's reader.
 */
#include "plugin/api/api.h"

#include <algorithm>

#include "platform/http/http.h"
#include "sdk/http/trace_logging_transport.h"

namespace qi::plugin::api {

PlatformURLs PlatformServices;

namespace {

rest::Error Failure(rest::Error::Kind kind, std::string message) {
  rest::Error error;
  error.kind = kind;
  error.message = std::move(message);
  return error;
}

platform::http::Headers TokenHeaders(const std::string& token) {
  platform::http::Headers headers;
  headers.Set("Authorization", token);
  headers.Set("X-Auth-User-Token", token);
  return headers;
}

}  // namespace

int64_t HostTimeoutSeconds(sdk::plugin::PluginContext& context) {
  // 100 years of 366 days, in seconds; clamping both ends keeps the sign, so a negative setting
  // stays negative.
  constexpr int64_t kLongest = int64_t{100} * 366 * 24 * 3600;
  int64_t seconds = context.HTTPTimeout();
  if (seconds == 0) seconds = 60;
  return std::clamp(seconds, -kLongest, kLongest);
}

QiaasClient NewQiaasClient(sdk::plugin::PluginContext& context) {
  QiaasClient client;
  int64_t seconds = HostTimeoutSeconds(context);
  client.Client.HTTPClient = std::make_shared<platform::http::Client>(platform::http::Client{
      sdk::http::NewTraceLoggingTransport(platform::http::DefaultTransport()), seconds > 0 ? seconds * 1000 : 0});
  client.Client.DefaultHeader = TokenHeaders(context.IAMToken());
  client.Pc = &context;

  std::string api = context.APIEndpoint();
  // Plain substring tests: any endpoint merely containing "test" selects the test services.
  bool test = api.find("test") != std::string::npos || api.find("stage1") != std::string::npos;
  const PlatformURLs& urls = PlatformServices;
  client.RcEndpoint = test ? urls.resource_controller_test : urls.resource_controller;
  client.CatalogEndpoint = (test ? urls.global_catalog_test : urls.global_catalog) + "/api/v1";
  client.QiaasServiceName = std::string(kServiceName);
  return client;
}

rest::Result IamCall(QiaasClient& client, const rest::Request& request, const BodyReader& read) {
  rest::Result result = client.Client.Do(request);
  // Only a failed first answer with status 401 is retried, and only once; a second 401 is returned
  // as it is.
  if (result.error && result.response && result.response->status_code == 401) {
    auto refreshed = client.Pc->RefreshIAMToken();
    if (refreshed.error) return {std::nullopt, Failure(rest::Error::Kind::Send, refreshed.error->message)};
    client.Client.DefaultHeader = TokenHeaders(refreshed.token);
    result = client.Client.Do(request);
  }
  if (result.error || !read) return result;
  const std::string& body = result.response->body;
  // An empty body has no non-blank byte either, so it also gets the empty-body error; the reader
  // runs only on a body with content.
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
    result.error = Failure(rest::Error::Kind::EmptyBody, std::string(rest::kEmptyResponseBody));
  } else if (auto why = read(body)) {
    result.error = Failure(rest::Error::Kind::Decode, std::move(*why));
  }
  return result;
}

}  // namespace qi::plugin::api
