// What every command of the service's API needs: the API host of the targeted
// service instance, the HTTP client of every API call, the parts of the
// targeted CRN that API paths use, the request writer that authorises each
// request, and the one way commands print JSON and fail.
#pragma once

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cli/cli.h"
#include "platform/http/http.h"
#include "platform/json/json.h"
#include "platform/runtime/runtime.h"
#include "sdk/crn/crn.h"
#include "sdk/plugin/context.h"
#include "sdk/terminal/ui.h"

namespace qi::client {
struct QueltZazoAPI;
}

namespace qi::plugin::utils {

using sdk::plugin::PluginContext;
using sdk::terminal::UI;

// Settings of the build: the service's domains and the local development
// host that QCLOUD_LOCAL switches every API client to.
inline constexpr std::string_view kProductionDomain = "qvs.kvocloud.example";
inline constexpr std::string_view kTestDomain = "qvs-testbed.kvocloud.example";
inline constexpr std::string_view kLocalEndpoint = "127.0.0.1:8080";

// The key of the targeted service instance in the plug-in's store.
inline constexpr std::string_view kServiceCRNKey = "ServiceCRN";

// A failure of one of the helpers below; message is its text.
struct Error {
  std::string message;
};

template <class T>
struct Result {
  T value{};
  std::optional<Error> error;
};

// Whether QCLOUD_LOCAL is set to a non-empty value.
bool LocalMode();

// The targeted CRN: the text under "ServiceCRN" parsed. On any failure the
// default CRN ("crn", "v1", the rest empty) and the reason: the store's
// error, "Unable to get CRN - it is empty" or the parse error. This text and
// the failures of the two below are not translated: they read the same in
// every locale, as do the trace lines of GetInstanceID and BearerTokenAndCRN.
Result<sdk::crn::CRN> getCRN(PluginContext& context);

// The region part of the targeted CRN; "Cannot get region from CRN" when
// there is no targeted CRN.
Result<std::string> GetRegionZone(PluginContext& context);

// The region zone without its trailing number: "xq-west-2" -> "xq-west",
// "vel04" -> "vel", "xq-west12" unchanged. "CRN is not valid" without a
// targeted CRN.
Result<std::string> getBrokerName(PluginContext& context);

// Whether a text may stand as one label of a host name: letters, digits and
// hyphens only. The empty text passes.
bool IsHostLabel(std::string_view text);

// The host (and port) of the service API for the targeted service instance,
// without scheme or path. With QCLOUD_LOCAL the local development endpoint.
// When no host can be formed (no targeted CRN, or a region that is not a
// host label), the empty text: a request through it never leaves the
// process, and BearerTokenAndCRN stops it first with a clear message.
std::string GetEndpoint(PluginContext& context);

// The service-instance part of the targeted CRN, or "" without one (traced
// as "Unable to get InstanceID:" and the reason).
std::string GetInstanceID(PluginContext& context);

// The access token without its "Bearer " prefix.
std::string GetToken(PluginContext& context);

// The HTTP client of every API call: proxies from the environment, server
// certificates checked unless the host's configuration disables SSL, every
// exchange traced. Its time-out is the host's HTTP time-out in seconds, 60
// when that is 0, at most a century either way; the REST runtime's default
// request time-out is set to the same value. A negative setting leaves the
// client without an overall limit, but every API request made afterwards
// then fails at once with "context deadline exceeded".
std::shared_ptr<platform::http::RoundTripper> NewHTTPClient(PluginContext& context);

// Whether a CRN can be the target of API requests: none of its text is a
// control character, and its region can stand in a host name. The reason
// when it cannot.
std::optional<Error> CheckTargetCRN(const sdk::crn::CRN& crn);

// The headers BearerTokenAndCRN puts on a request, in order, through
// set_header (name, value; its error stops the writing). Fails before any
// header is set when the token carries control characters, and before the
// "CRN" header when there is no targeted CRN, when the CRN carries control
// characters, or when its region cannot stand in a host name.
using HeaderSetter = std::function<std::optional<Error>(std::string_view name, std::string value)>;
std::optional<Error> WriteBearerTokenAndCRN(PluginContext& context, const HeaderSetter& set_header);

// The request authorisation writer of every API request: "Authorization" is
// "Bearer " and the access token, "CRN" the targeted CRN, both read when the
// request is written.
platform::runtime::AuthorizationWriter BearerTokenAndCRN(PluginContext& context);

// The scheme list of an API client: ["http"] with QCLOUD_LOCAL, else the
// client's default list.
std::vector<std::string> APISchemes();

// The API client of a command run: on the host of GetEndpoint, base path
// "/", the schemes of APISchemes, over the HTTP client of NewHTTPClient.
// (client/quelt_zazo_api_client.h declares the aggregate.)
client::QueltZazoAPI NewAPIClient(PluginContext& context);

// The terminal UI of the helpers, made at start-up.
UI& sharedUI();

// Reports a command failure: "FAILED" in the failure colour and the message
// as it stands on the UI's output, then an empty line. Returns the error that
// ends the process with status 1 when the command returns it.
[[nodiscard]] platform::cli::Error FailWithError(std::string_view message, UI& ui);

// FailWithError with an error's text, shown on one line: its line feeds,
// carriage returns and escape sequences as \n, \r and \x1b
// (sdk::terminal::PrintableLine), since the text carries what servers said.
// An HTTP 401 (the status, not the digits anywhere in the text) gives the
// re-login message instead.
[[nodiscard]] platform::cli::Error FailGotError(std::string_view text, std::optional<int> status, UI& ui);

// The HTTP status of an error of an API call when it stands for an answer of
// the service; nullopt for other failures (none reached the service, or its
// answer could not be read).
std::optional<int> StatusOf(const platform::runtime::ErrorPtr& error);

// FailGotError for an error of an API call: its text, and its status when it
// stands for an answer of the service.
[[nodiscard]] platform::cli::Error FailGotError(const platform::runtime::ErrorPtr& error, UI& ui);

// Writes JSON produced by write, indented by four blanks, with one final
// line feed, to the UI's writer in large blocks as it is produced. A value
// that cannot be encoded fails the command before anything is written; a
// failed write fails it too. Either failure is traced first, after the
// untranslated "Unable to unmarshal JSON response:" or "Unable to write to
// UI:" and a line feed.
[[nodiscard]] platform::cli::MaybeError WriteJSONWith(const std::function<void(platform::json::Writer&)>& write, UI& ui);

// WriteJSONWith for a value: a JSON value, or any value a WriteJSON(writer,
// value) function found by argument-dependent look-up writes (the API's
// records, lists and maps of them).
template <class T>
[[nodiscard]] platform::cli::MaybeError WriteJSON(const T& value, UI& ui) {
  return WriteJSONWith(
      [&](platform::json::Writer& w) {
        if constexpr (std::is_same_v<T, platform::json::Value>) {
          w.Write(value);
        } else {
          WriteJSON(w, value);
        }
      },
      ui);
}

}  // namespace qi::plugin::utils
