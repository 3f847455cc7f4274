/*
 * Holds the Cloud Foundry configuration record. CFConfigData is encoded and decoded in the
 * kCFConfigVersion format and keeps the file's raw members beside its typed fields. CFConfigObject
 * wraps a ConfigObject<CFConfigData>: getters read through Get or Read, and setters update through
 * Set, Write or WriteRaw. The token setters go through WriteRaw with the member names, so only
 * those members change in the raw form. Email, user GUID and user name are not stored; they are
 * decoded from the access token on each call.
 */
#include "sdk/configuration/core_config/cf_config.h"

#include "sdk/authentication/token_info.h"

namespace qi::sdk::configuration::core_config {

namespace {

// A new record, listing the community repository when the file is missing.
ConfigObject<CFConfigData> MakeObject(std::unique_ptr<Persistor> persistor, ErrorHandler on_error,
                                      const std::string& repo_url) {
  CFConfigData data = NewCFConfigData();
  // The community repository is listed only when the persistor reports no file yet.
  if (!persistor->Exists()) data.PluginRepos = std::vector<models::PluginRepo>{{kCFCommunityRepoName, repo_url}};
  return ConfigObject<CFConfigData>(std::move(data), std::move(persistor), std::move(on_error));
}

}  // namespace

CFConfigData NewCFConfigData() {
  CFConfigData d;
  // The defaults give the UAA OAuth client "cf"; every other field starts value-initialised.
  d.UAAOAuthClient = "cf";
  return d;
}

std::optional<Error> CFConfigData::Marshal(std::string& out) {
  // The version is stamped before encoding, so every record written carries the current version
  // whatever was read.
  ConfigVersion = kCFConfigVersion;
  return EncodeRecord(*this, out);
}

std::optional<Error> CFConfigData::Unmarshal(std::string_view bytes) {
  // A decode failure is returned as is.
  auto err = DecodeDocument(bytes, *this, raw);
  if (err) return err;
  // A record of another version is replaced by an empty one.
  if (ConfigVersion != kCFConfigVersion) {
    // raw is moved out and back because assigning a new record would also clear the raw members.
    RawMembers keep = std::move(raw);
    *this = CFConfigData{};
    raw = std::move(keep);
    // Nothing of the file is taken; a later raw write writes the (empty)
    // record's own form, so the file it leaves carries version 3.
    raw.from_record = true;
  }
  return std::nullopt;
}

CFConfigObject::CFConfigObject(std::unique_ptr<Persistor> persistor, ErrorHandler on_error, const std::string& repo_url)
    : object_(MakeObject(std::move(persistor), std::move(on_error), repo_url)) {}

std::string CFConfigObject::APIVersion() { return Get(&CFConfigData::APIVersion); }
std::string CFConfigObject::APIEndpoint() { return Get(&CFConfigData::Target); }
bool CFConfigObject::HasAPIEndpoint() {
  // An endpoint counts only when both the API version and the target are non-empty.
  return object_.Read([](const CFConfigData& d) { return !d.APIVersion.empty() && !d.Target.empty(); });
}
std::string CFConfigObject::AuthenticationEndpoint() { return Get(&CFConfigData::AuthorizationEndpoint); }
std::string CFConfigObject::DopplerEndpoint() { return Get(&CFConfigData::DopplerEndpoint); }
std::string CFConfigObject::LoggregatorEndpoint() { return Get(&CFConfigData::LoggregatorEndpoint); }
std::string CFConfigObject::UAAEndpoint() { return Get(&CFConfigData::UaaEndpoint); }
std::string CFConfigObject::RoutingAPIEndpoint() { return Get(&CFConfigData::RoutingAPIEndpoint); }
std::string CFConfigObject::SSHOAuthClient() { return Get(&CFConfigData::SSHOAuthClient); }
std::string CFConfigObject::MinCFCLIVersion() { return Get(&CFConfigData::MinCLIVersion); }
std::string CFConfigObject::MinRecommendedCFCLIVersion() { return Get(&CFConfigData::MinRecommendedCLIVersion); }
std::string CFConfigObject::UAAToken() { return Get(&CFConfigData::AccessToken); }
std::string CFConfigObject::UAARefreshToken() { return Get(&CFConfigData::RefreshToken); }
std::string CFConfigObject::UserEmail() {
  // The token is decoded on every call; nothing is cached between calls.
  return object_.Read([](const CFConfigData& d) { return authentication::NewUAATokenInfo(d.AccessToken).Email; });
}
std::string CFConfigObject::UserGUID() {
  return object_.Read([](const CFConfigData& d) { return authentication::NewUAATokenInfo(d.AccessToken).UserGUID; });
}
std::string CFConfigObject::Username() {
  return object_.Read([](const CFConfigData& d) { return authentication::NewUAATokenInfo(d.AccessToken).Username; });
}
bool CFConfigObject::IsLoggedIn() {
  // Only checks that an access token is present; it does not look at its contents.
  return object_.Read([](const CFConfigData& d) { return !d.AccessToken.empty(); });
}
models::OrganizationFields CFConfigObject::CurrentOrganization() { return Get(&CFConfigData::OrganizationFields); }
bool CFConfigObject::HasTargetedOrganization() {
  // Both GUID and name must be non-empty for an organisation to count as targeted;
  // HasTargetedSpace applies the same rule.
  return object_.Read([](const CFConfigData& d) {
    return !d.OrganizationFields.GUID.empty() && !d.OrganizationFields.Name.empty();
  });
}
models::SpaceFields CFConfigObject::CurrentSpace() { return Get(&CFConfigData::SpaceFields); }
bool CFConfigObject::HasTargetedSpace() {
  return object_.Read([](const CFConfigData& d) { return !d.SpaceFields.GUID.empty() && !d.SpaceFields.Name.empty(); });
}
bool CFConfigObject::IsSSLDisabled() { return Get(&CFConfigData::SSLDisabled); }
std::string CFConfigObject::Trace() { return Get(&CFConfigData::Trace); }
std::string CFConfigObject::ColorEnabled() { return Get(&CFConfigData::ColorEnabled); }
std::string CFConfigObject::Locale() { return Get(&CFConfigData::Locale); }
platform::time::DateTime CFConfigObject::LoginAt() { return Get(&CFConfigData::LoginAt); }

void CFConfigObject::SetAPIVersion(const std::string& v) { Set(&CFConfigData::APIVersion, v); }
void CFConfigObject::SetAPIEndpoint(const std::string& v) { Set(&CFConfigData::Target, v); }
void CFConfigObject::SetAuthenticationEndpoint(const std::string& v) { Set(&CFConfigData::AuthorizationEndpoint, v); }
void CFConfigObject::SetLoggregatorEndpoint(const std::string& v) { Set(&CFConfigData::LoggregatorEndpoint, v); }
void CFConfigObject::SetDopplerEndpoint(const std::string& v) { Set(&CFConfigData::DopplerEndpoint, v); }
void CFConfigObject::SetUAAEndpoint(const std::string& v) { Set(&CFConfigData::UaaEndpoint, v); }
void CFConfigObject::SetRoutingAPIEndpoint(const std::string& v) { Set(&CFConfigData::RoutingAPIEndpoint, v); }
void CFConfigObject::SetSSHOAuthClient(const std::string& v) { Set(&CFConfigData::SSHOAuthClient, v); }
void CFConfigObject::SetMinCFCLIVersion(const std::string& v) { Set(&CFConfigData::MinCLIVersion, v); }
void CFConfigObject::SetMinRecommendedCFCLIVersion(const std::string& v) {
  Set(&CFConfigData::MinRecommendedCLIVersion, v);
}
void CFConfigObject::SetUAAToken(const std::string& v) {
  // WriteRaw receives the member name with its new value, along with the typed update applied to
  // the record.
  object_.WriteRaw({{"AccessToken", v}}, [&](CFConfigData& d) { d.AccessToken = v; });
}
void CFConfigObject::SetUAARefreshToken(const std::string& v) {
  object_.WriteRaw({{"RefreshToken", v}}, [&](CFConfigData& d) { d.RefreshToken = v; });
}
void CFConfigObject::SetUAATokens(const std::string& token, const std::string& refresh_token) {
  // Both tokens go in one write, so neither can be stored without the other.
  object_.WriteRaw({{"AccessToken", token}, {"RefreshToken", refresh_token}}, [&](CFConfigData& d) {
    d.AccessToken = token;
    d.RefreshToken = refresh_token;
  });
}
void CFConfigObject::SetOrganization(const models::OrganizationFields& v) { Set(&CFConfigData::OrganizationFields, v); }
void CFConfigObject::SetSpace(const models::SpaceFields& v) { Set(&CFConfigData::SpaceFields, v); }
void CFConfigObject::SetLocale(const std::string& v) { Set(&CFConfigData::Locale, v); }
void CFConfigObject::SetSSLDisabled(bool v) { Set(&CFConfigData::SSLDisabled, v); }
void CFConfigObject::SetTrace(const std::string& v) { Set(&CFConfigData::Trace, v); }
void CFConfigObject::SetColorEnabled(const std::string& v) { Set(&CFConfigData::ColorEnabled, v); }
void CFConfigObject::SetLoginAt(const platform::time::DateTime& v) { Set(&CFConfigData::LoginAt, v); }

void CFConfigObject::ClearSession() {
  // Ends the session: tokens, organisation, space and login time are cleared in one write, while
  // endpoints and settings stay.
  object_.Write([](CFConfigData& d) {
    d.AccessToken.clear();
    d.RefreshToken.clear();
    d.OrganizationFields = models::OrganizationFields{};
    d.SpaceFields = models::SpaceFields{};
    d.LoginAt = platform::time::DateTime{};
  });
}

void CFConfigObject::UnsetAPI() {
  // Clears the target and its endpoints only; tokens, SSH client and CLI version limits are kept.
  object_.Write([](CFConfigData& d) {
    d.APIVersion.clear();
    d.Target.clear();
    d.AuthorizationEndpoint.clear();
    d.UaaEndpoint.clear();
    d.RoutingAPIEndpoint.clear();
    d.LoggregatorEndpoint.clear();
    d.DopplerEndpoint.clear();
  });
}

}  // namespace qi::sdk::configuration::core_config
