/*
 * Derives what the API client needs from the plug-in context: the service CRN stored in the
 * plug-in config, a host name built from the CRN's region, and the IAM token without its bearer
 * prefix. It also builds an HTTP transport with the host's time-out. getCRN feeds GetRegionZone,
 * which feeds getBrokerName and GetEndpoint. The authorisation writer reads the token and the CRN
 * afresh for each request and checks both before setting its headers. A non-empty QCLOUD_LOCAL
 * switches to a local endpoint and plain http.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "client/quelt_zazo_api_client.h"
#include "platform/fmt/fmt.h"
#include "plugin/api/api.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/http/trace_logging_transport.h"
#include "sdk/trace/trace.h"

namespace qi::plugin::utils {

using i18n::T;

namespace {

constexpr std::string_view kBearerPrefix = "Bearer ";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes below 0x20 and DEL, CR and LF among them, are rejected because they could split a header
// value.
bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// The zone without its trailing number: after a "-" when the zone has one,
// else any trailing digits.
std::string StripZoneNumber(std::string_view zone) {
  // Trace: end steps back over trailing digits. For "xq-west-2" the digit follows "-", which is
  // dropped too, giving "xq-west". "vel04" has no "-" and gives "vel". "xq-west12" has a "-", but
  // not just before the digits, so it stays whole.
  size_t end = zone.size();
  while (end > 0 && IsDigit(zone[end - 1])) --end;
  if (end == zone.size()) return std::string(zone);
  if (zone.find('-') != std::string_view::npos) {
    if (end > 0 && zone[end - 1] == '-') return std::string(zone.substr(0, end - 1));
    return std::string(zone);
  }
  return std::string(zone.substr(0, end));
}

}  // namespace

bool LocalMode() {
  const char* value = std::getenv("QCLOUD_LOCAL");
  return value != nullptr && *value != '\0';
}

Result<sdk::crn::CRN> getCRN(PluginContext& context) {
  auto stored = context.PluginConfig().GetString(std::string(kServiceCRNKey));
  // Every failure returns the empty CRN from sdk::crn::New alongside the error, so callers can
  // read the value either way.
  if (stored.error) return {sdk::crn::New(), Error{stored.error->Error()}};
  if (stored.value.empty()) return {sdk::crn::New(), Error{"Unable to get CRN - it is empty"}};
  auto parsed = sdk::crn::Parse(stored.value);
  if (parsed.error) return {sdk::crn::New(), Error{parsed.error->message}};
  return {std::move(parsed.crn), std::nullopt};
}

Result<std::string> GetRegionZone(PluginContext& context) {
  auto crn = getCRN(context);
  // A fixed message replaces the CRN's own error, so the cause is not passed on.
  if (crn.error) return {"", Error{"Cannot get region from CRN"}};
  return {crn.value.Region, std::nullopt};
}

Result<std::string> getBrokerName(PluginContext& context) {
  auto zone = GetRegionZone(context);
  if (zone.error) return {"", Error{"CRN is not valid"}};
  return {StripZoneNumber(zone.value), std::nullopt};
}

// Only ASCII letters, digits and "-" pass. An empty text passes, so an empty region yields "."
// plus the domain.
bool IsHostLabel(std::string_view text) {
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string GetEndpoint(PluginContext& context) {
  if (LocalMode()) return std::string(kLocalEndpoint);
  auto broker = getBrokerName(context);
  if (broker.error || !IsHostLabel(broker.value)) return "";
  std::string api = context.APIEndpoint();
  // The check is case-sensitive: "stage" or "test" anywhere selects the test domain, but "Test" or
  // "STAGE" gives the production domain.
  bool test = api.find("stage") != std::string::npos || api.find("test") != std::string::npos;
  return broker.value + "." + std::string(test ? kTestDomain : kProductionDomain);
}

std::string GetInstanceID(PluginContext& context) {
  auto crn = getCRN(context);
  if (crn.error) {
    sdk::trace::TraceLogger().Print("Unable to get InstanceID:" + crn.error->message);
    return "";
  }
  return crn.value.ServiceInstance;
}

std::string GetToken(PluginContext& context) {
  std::string token = context.IAMToken();
  // Exactly one case-sensitive "Bearer " is stripped. "Bearer" alone has no trailing space and is
  // kept.
  if (token.starts_with(kBearerPrefix)) return token.substr(kBearerPrefix.size());
  return token;
}

std::vector<std::string> APISchemes() {
  if (LocalMode()) return {"http"};
  return client::DefaultAPISchemes();
}

std::shared_ptr<platform::http::RoundTripper> NewHTTPClient(PluginContext& context) {
  int64_t seconds = api::HostTimeoutSeconds(context);
  // As a side effect this sets the process-wide default request time-out. timeout_ms is 0 for a
  // zero or negative setting.
  platform::runtime::DefaultRequestTimeout = std::chrono::seconds(seconds);
  platform::http::TransportOptions options;
  options.insecure_skip_verify = context.IsSSLDisabled();
  options.timeout_ms = seconds > 0 ? seconds * 1000 : 0;
  return sdk::http::NewTraceLoggingTransport(platform::http::NewCurlTransport(options));
}

client::QueltZazoAPI NewAPIClient(PluginContext& context) {
  std::string host = GetEndpoint(context);
  std::vector<std::string> schemes = APISchemes();
  // The HTTP client first: it sets the default time-out that every
  // parameter record made afterwards takes.
  auto http_client = NewHTTPClient(context);
  auto [transport, err] = platform::runtime::NewRestTransport(host, "/", schemes, http_client);
  // When NewRestTransport returns no transport, one is constructed directly with the same host,
  // base path, schemes and client, and the returned error is not reported.
  if (!transport) transport = std::make_shared<platform::runtime::RestTransport>(host, "/", schemes, http_client);
  return client::New(std::move(transport)).first;
}

std::optional<Error> CheckTargetCRN(const sdk::crn::CRN& crn) {
  if (HasControlCharacter(crn.String())) {
    return Error{T("The targeted service CRN contains control characters. Please target the service again.")};
  }
  // The region is checked after its zone number is stripped, the same way getBrokerName builds the
  // host.
  if (!IsHostLabel(StripZoneNumber(crn.Region))) {
    return Error{T("The region {{.Region}} of the targeted service CRN is not a valid host name.",
                   {{"Region", platform::fmt::Quote(crn.Region)}})};
  }
  return std::nullopt;
}

std::optional<Error> WriteBearerTokenAndCRN(PluginContext& context, const HeaderSetter& set_header) {
  std::string token = GetToken(context);
  if (HasControlCharacter(token)) {
    return Error{T("The stored access token is not valid. Please try logging into the CLI again.")};
  }
  // The token is checked before any header is set. A setter error stops the writer before the CRN
  // is read.
  if (auto err = set_header("Authorization", std::string(kBearerPrefix) + token)) return err;
  auto crn = getCRN(context);
  if (crn.error) return crn.error;
  if (auto unusable = CheckTargetCRN(crn.value)) return unusable;
  std::string text = crn.value.String();
  sdk::trace::TraceLogger().Print("Instance CRN:" + text);
  return set_header("CRN", std::move(text));
}

platform::runtime::AuthorizationWriter BearerTokenAndCRN(PluginContext& context) {
  PluginContext* ctx = &context;
  return [ctx](platform::runtime::OutgoingRequest& request,
               const platform::runtime::FormatRegistry&) -> platform::runtime::ErrorPtr {
    // The request's own error is kept so it can be returned unchanged instead of being rewrapped
    // as text.
    platform::runtime::ErrorPtr setter_error;
    auto err = WriteBearerTokenAndCRN(*ctx, [&](std::string_view name, std::string value) -> std::optional<Error> {
      setter_error = request.SetHeaderParam(name, {std::move(value)});
      if (setter_error) return Error{setter_error->Text()};
      return std::nullopt;
    });
    // Setter errors take precedence. Any other error becomes a new runtime error with the same
    // message.
    if (setter_error) return setter_error;
    if (err) return platform::runtime::NewError(err->message);
    return nullptr;
  };
}

}  // namespace qi::plugin::utils
