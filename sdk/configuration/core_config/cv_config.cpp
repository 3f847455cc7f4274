/*
 * Implements CVConfigObject, the second host record, on top of ConfigObject<CVConfigData>. Simple
 * getters and setters go through the Get and Set helpers, and the rest call object_.Read or
 * object_.Write directly; every typed write stamps SDKVersion through BeforeTypedSave. The IAM
 * token setters use WriteRaw, which replaces only their top-level keys and so keeps keys of the
 * file that the record does not know. Plug-in repositories are kept in an optional list: null
 * means none, and removal compares names by full Unicode lower case.
 */
#include "sdk/configuration/core_config/cv_config.h"

#include <utf8proc.h>

#include <algorithm>

#include "platform/json/json.h"
#include "sdk/authentication/token_info.h"
#include "sdk/env/env.h"

namespace qi::sdk::configuration::core_config {

namespace {

// Lower-case mapping of a UTF-8 text, character by character; invalid bytes
// are kept as they are. Not platform::ascii::Lower on purpose: the host
// compares plug-in repository names by their full Unicode lower case ("É"
// is "é"), where every other name of the plug-in folds ASCII letters only.
std::string LowerCase(std::string_view s) {
  // Builds the lowered text in one pass. For example, "É" is bytes C3 89: iterate reads 2 bytes
  // giving U+00C9, tolower gives U+00E9, and encoding it appends C3 A9.
  std::string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // An invalid sequence gives a negative length; copying that one byte and moving on keeps the
    // rest of the text intact.
    if (n <= 0) {
      out += static_cast<char>(*p);
      ++p;
      --left;
      continue;
    }
    // Four bytes are enough, since one code point encodes to at most four UTF-8 bytes.
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t m = utf8proc_encode_char(utf8proc_tolower(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(m));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace

// Every member at its default, with no preset values.
CVConfigData NewCVConfigData() { return CVConfigData{}; }

std::optional<Error> CVConfigData::Marshal(std::string& out) { return EncodeRecord(*this, out); }

// Unlike the Cloud Foundry record, there is no format-version check: any JSON object is decoded,
// and null leaves the record and the raw map empty.
std::optional<Error> CVConfigData::Unmarshal(std::string_view bytes) {
  return DecodeDocument(bytes, *this, raw);
}

// Runs inside every typed Write, after the change and before the save, so each typed save records
// the running SDK version. Raw token writes do not call it.
void CVConfigData::BeforeTypedSave() { SDKVersion = env::CurrentSDKVersion.String(); }

CVConfigObject::CVConfigObject(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
    : object_(NewCVConfigData(), std::move(persistor), std::move(on_error)) {}

std::string CVConfigObject::APIEndpoint() { return Get(&CVConfigData::APIEndpoint); }
bool CVConfigObject::HasAPIEndpoint() { return !APIEndpoint().empty(); }
std::string CVConfigObject::ConsoleEndpoint() { return Get(&CVConfigData::ConsoleEndpoint); }
std::string CVConfigObject::CloudType() { return Get(&CVConfigData::CloudType); }
std::string CVConfigObject::CloudName() { return Get(&CVConfigData::CloudName); }
// Both region members are read in one Read, so the name and the ID come from the same snapshot
// under the lock.
models::Region CVConfigObject::CurrentRegion() {
  return object_.Read([](const CVConfigData& d) { return models::Region{d.RegionID, d.Region}; });
}
// Only the name decides; a region with an ID but no name counts as not targeted.
bool CVConfigObject::HasTargetedRegion() { return !CurrentRegion().Name.empty(); }
std::string CVConfigObject::IAMEndpoint() { return Get(&CVConfigData::IAMEndpoint); }
std::string CVConfigObject::IAMToken() { return Get(&CVConfigData::IAMToken); }
std::string CVConfigObject::IAMRefreshToken() { return Get(&CVConfigData::IAMRefreshToken); }
// Only emptiness is tested; the token is not parsed here, so an expired token still counts as
// logged in.
bool CVConfigObject::IsLoggedIn() {
  return object_.Read([](const CVConfigData& d) { return !d.IAMToken.empty(); });
}
std::string CVConfigObject::UserEmail() {
  return object_.Read([](const CVConfigData& d) { return authentication::NewIAMTokenInfo(d.IAMToken).UserEmail; });
}
// Shows the e-mail claim, or the subject when the e-mail claim is empty.
std::string CVConfigObject::UserDisplayText() {
  return object_.Read([](const CVConfigData& d) {
    auto info = authentication::NewIAMTokenInfo(d.IAMToken);
    return info.UserEmail.empty() ? info.Subject : info.UserEmail;
  });
}
std::string CVConfigObject::IAMID() {
  return object_.Read([](const CVConfigData& d) { return authentication::NewIAMTokenInfo(d.IAMToken).IAMID; });
}
// Unlike the other claim getters, this one fetches the token under the lock and parses it after
// the lock is released.
std::string CVConfigObject::UpzAccountID() { return authentication::NewIAMTokenInfo(IAMToken()).Accounts.UpzAccountID; }
models::Account CVConfigObject::CurrentAccount() { return Get(&CVConfigData::Account); }
bool CVConfigObject::HasTargetedAccount() { return !CurrentAccount().GUID.empty(); }
models::ResourceGroup CVConfigObject::CurrentResourceGroup() { return Get(&CVConfigData::ResourceGroup); }
// Needs both GUID and name, while HasTargetedAccount checks the GUID only.
bool CVConfigObject::HasTargetedResourceGroup() {
  return object_.Read([](const CVConfigData& d) { return !d.ResourceGroup.GUID.empty() && !d.ResourceGroup.Name.empty(); });
}
DateTime CVConfigObject::LoginAt() { return Get(&CVConfigData::LoginAt); }
bool CVConfigObject::HasTargetedTarn() { return Get(&CVConfigData::TarnTargeted); }
std::string CVConfigObject::TarnEnvID() { return Get(&CVConfigData::TarnEnvID); }
// A null list is returned as empty, so callers never see the optional.
std::vector<models::PluginRepo> CVConfigObject::PluginRepos() {
  return object_.Read([](const CVConfigData& d) { return d.PluginRepos.value_or(std::vector<models::PluginRepo>{}); });
}
// Returns the first match in list order, or an empty repository with false.
std::pair<models::PluginRepo, bool> CVConfigObject::PluginRepo(const std::string& name) {
  for (const auto& repo : PluginRepos()) {
    if (platform::json::EqualFold(repo.Name, name)) return {repo, true};
  }
  return {models::PluginRepo{}, false};
}
bool CVConfigObject::IsSSLDisabled() { return Get(&CVConfigData::SSLDisabled); }
std::string CVConfigObject::Locale() { return Get(&CVConfigData::Locale); }
std::string CVConfigObject::Trace() { return Get(&CVConfigData::Trace); }
std::string CVConfigObject::ColorEnabled() { return Get(&CVConfigData::ColorEnabled); }
int64_t CVConfigObject::HTTPTimeout() { return Get(&CVConfigData::HTTPTimeout); }
std::string CVConfigObject::CLIInfoEndpoint() { return Get(&CVConfigData::CLIInfoEndpoint); }
bool CVConfigObject::CheckCLIVersionDisabled() { return Get(&CVConfigData::CheckCLIVersionDisabled); }
bool CVConfigObject::UsageStatsDisabled() { return Get(&CVConfigData::UsageStatsDisabled); }
std::string CVConfigObject::SDKVersion() { return Get(&CVConfigData::SDKVersion); }
Duration CVConfigObject::UpdateCheckInterval() { return Get(&CVConfigData::UpdateCheckInterval); }
Duration CVConfigObject::UpdateRetryCheckInterval() { return Get(&CVConfigData::UpdateRetryCheckInterval); }
Duration CVConfigObject::UpdateNotificationInterval() { return Get(&CVConfigData::UpdateNotificationInterval); }

void CVConfigObject::SetAPIEndpoint(const std::string& v) { Set(&CVConfigData::APIEndpoint, v); }
void CVConfigObject::SetConsoleEndpoint(const std::string& v) { Set(&CVConfigData::ConsoleEndpoint, v); }
// Name and DRUXID are stored together in one save.
void CVConfigObject::SetRegion(const models::Region& region) {
  object_.Write([&](CVConfigData& d) {
    d.Region = region.Name;
    d.RegionID = region.DRUXID;
  });
}
void CVConfigObject::SetIAMEndpoint(const std::string& v) { Set(&CVConfigData::IAMEndpoint, v); }
// Raw write: only the IAMToken key of the map is replaced (along with any key that differs only in
// letter case), so unknown keys survive.
void CVConfigObject::SetIAMToken(const std::string& v) {
  object_.WriteRaw({{"IAMToken", v}}, [&](CVConfigData& d) { d.IAMToken = v; });
}
void CVConfigObject::SetIAMRefreshToken(const std::string& v) {
  object_.WriteRaw({{"IAMRefreshToken", v}}, [&](CVConfigData& d) { d.IAMRefreshToken = v; });
}
// Both tokens change in one save, so the file never holds a new token next to an old refresh
// token.
void CVConfigObject::SetIAMTokens(const std::string& token, const std::string& refresh_token) {
  object_.WriteRaw({{"IAMToken", token}, {"IAMRefreshToken", refresh_token}}, [&](CVConfigData& d) {
    d.IAMToken = token;
    d.IAMRefreshToken = refresh_token;
  });
}
void CVConfigObject::SetAccount(const models::Account& v) { Set(&CVConfigData::Account, v); }
void CVConfigObject::SetResourceGroup(const models::ResourceGroup& v) { Set(&CVConfigData::ResourceGroup, v); }
void CVConfigObject::SetLoginAt(const DateTime& v) { Set(&CVConfigData::LoginAt, v); }
// A null list is created first. The repository is appended without a name check, so a name already
// present is listed twice.
void CVConfigObject::SetPluginRepo(const models::PluginRepo& repo) {
  object_.Write([&](CVConfigData& d) {
    if (!d.PluginRepos) d.PluginRepos.emplace();
    d.PluginRepos->push_back(repo);
  });
}
// Returning early on a null list ends only the change; Write still saves the record. Only the
// first matching name is removed.
void CVConfigObject::UnsetPluginRepo(const std::string& name) {
  object_.Write([&](CVConfigData& d) {
    if (!d.PluginRepos) return;
    std::string wanted = LowerCase(name);
    auto& list = *d.PluginRepos;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return LowerCase(r.Name) == wanted; });
    if (it != list.end()) list.erase(it);
  });
}
void CVConfigObject::SetSSLDisabled(bool v) { Set(&CVConfigData::SSLDisabled, v); }
void CVConfigObject::SetHTTPTimeout(int64_t v) { Set(&CVConfigData::HTTPTimeout, v); }
void CVConfigObject::SetCheckCLIVersionDisabled(bool v) { Set(&CVConfigData::CheckCLIVersionDisabled, v); }
void CVConfigObject::SetUpdateCheckInterval(Duration v) { Set(&CVConfigData::UpdateCheckInterval, v); }
void CVConfigObject::SetUpdateRetryCheckInterval(Duration v) { Set(&CVConfigData::UpdateRetryCheckInterval, v); }
void CVConfigObject::SetUpdateNotificationInterval(Duration v) { Set(&CVConfigData::UpdateNotificationInterval, v); }
void CVConfigObject::SetCLIInfoEndpoint(const std::string& v) { Set(&CVConfigData::CLIInfoEndpoint, v); }
void CVConfigObject::SetUsageStatsDisabled(bool v) { Set(&CVConfigData::UsageStatsDisabled, v); }
void CVConfigObject::SetColorEnabled(const std::string& v) { Set(&CVConfigData::ColorEnabled, v); }
void CVConfigObject::SetLocale(const std::string& v) { Set(&CVConfigData::Locale, v); }
void CVConfigObject::SetTrace(const std::string& v) { Set(&CVConfigData::Trace, v); }
void CVConfigObject::SetTarnTargeted(bool v) { Set(&CVConfigData::TarnTargeted, v); }
void CVConfigObject::SetTarnEnvID(const std::string& v) { Set(&CVConfigData::TarnEnvID, v); }
void CVConfigObject::SetCloudType(const std::string& v) { Set(&CVConfigData::CloudType, v); }
void CVConfigObject::SetCloudName(const std::string& v) { Set(&CVConfigData::CloudName, v); }

// Clears login state only; the API endpoints, region and cloud settings stay.
void CVConfigObject::ClearSession() {
  object_.Write([](CVConfigData& d) {
    d.IAMToken.clear();
    d.IAMRefreshToken.clear();
    d.Account = models::Account{};
    d.ResourceGroup = models::ResourceGroup{};
    d.LoginAt = DateTime{};
  });
}

// Clears the API target and region; tokens, account and resource group stay.
void CVConfigObject::UnsetAPI() {
  object_.Write([](CVConfigData& d) {
    d.APIEndpoint.clear();
    d.Region.clear();
    d.RegionID.clear();
    d.ConsoleEndpoint.clear();
    d.IAMEndpoint.clear();
    d.CloudName.clear();
    d.CloudType.clear();
  });
}

}  // namespace qi::sdk::configuration::core_config
