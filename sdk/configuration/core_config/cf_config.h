// The host's Cloud Foundry record ("config.json" in the ".cf" subdirectory of
// the configuration directory) and the object through which it is read and
// changed. Only files of format version 3 are taken.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/time/time.h"
#include "sdk/configuration/core_config/config_object.h"
#include "sdk/configuration/core_config/record_json.h"
#include "sdk/configuration/persistor.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {

// The format version every write of the record carries.
inline constexpr int64_t kCFConfigVersion = 3;
// The plug-in repository a new Cloud Foundry record lists.
inline constexpr const char* kCFCommunityRepoName = "CF-Community";
inline constexpr const char* kCFCommunityRepoURL = "https://plugins.cloudfoundry.org";

struct CFConfigData : DataInterface {
  using Self = CFConfigData;
  int64_t ConfigVersion = 0;
  std::string Target;
  std::string APIVersion;
  std::string AuthorizationEndpoint;
  std::string LoggregatorEndpoint;
  std::string DopplerEndpoint;
  std::string UaaEndpoint;
  std::string RoutingAPIEndpoint;
  platform::time::DateTime LoginAt;
  std::string AccessToken;
  std::string RefreshToken;
  std::string UAAOAuthClient;
  std::string UAAOAuthClientSecret;
  std::string SSHOAuthClient;
  models::OrganizationFields OrganizationFields;
  models::SpaceFields SpaceFields;
  bool SSLDisabled = false;
  uint64_t AsyncTimeout = 0;
  std::string Trace;
  std::string ColorEnabled;
  std::string Locale;
  PluginRepoList PluginRepos;
  std::string MinCLIVersion;
  std::string MinRecommendedCLIVersion;

  RawMembers raw;  // not part of the JSON form

  // Sets ConfigVersion to 3, then writes the record.
  std::optional<Error> Marshal(std::string& out) override;
  // A file of another format version (or none) is not taken: the record is
  // reset to empty, without an error.
  std::optional<Error> Unmarshal(std::string_view bytes) override;
  void BeforeTypedSave() {}

  static constexpr auto Fields() {
    using platform::model::kAlways;
    using platform::model::Via;
    return std::tuple{
        QI_FIELD(ConfigVersion, "ConfigVersion", kAlways),
        QI_FIELD(Target, "Target", kAlways),
        QI_FIELD(APIVersion, "APIVersion", kAlways),
        QI_FIELD(AuthorizationEndpoint, "AuthorizationEndpoint", kAlways),
        QI_FIELD(LoggregatorEndpoint, "LoggregatorEndpoint", kAlways),
        QI_FIELD(DopplerEndpoint, "DopplerEndpoint", kAlways),
        QI_FIELD(UaaEndpoint, "UaaEndpoint", kAlways),
        QI_FIELD(RoutingAPIEndpoint, "RoutingAPIEndpoint", kAlways),
        QI_FIELD(LoginAt, "LoginAt", kAlways, Via<HostDateTime>()),
        QI_FIELD(AccessToken, "AccessToken", kAlways),
        QI_FIELD(RefreshToken, "RefreshToken", kAlways),
        QI_FIELD(UAAOAuthClient, "UAAOAuthClient", kAlways),
        QI_FIELD(UAAOAuthClientSecret, "UAAOAuthClientSecret", kAlways),
        QI_FIELD(SSHOAuthClient, "SSHOAuthClient", kAlways),
        QI_FIELD(OrganizationFields, "OrganizationFields", kAlways),
        QI_FIELD(SpaceFields, "SpaceFields", kAlways),
        QI_FIELD(SSLDisabled, "SSLDisabled", kAlways),
        QI_FIELD(AsyncTimeout, "AsyncTimeout", kAlways),
        QI_FIELD(Trace, "Trace", kAlways),
        QI_FIELD(ColorEnabled, "ColorEnabled", kAlways),
        QI_FIELD(Locale, "Locale", kAlways),
        QI_FIELD(PluginRepos, "PluginRepos", kAlways),
        QI_FIELD(MinCLIVersion, "MinCLIVersion", kAlways),
        QI_FIELD(MinRecommendedCLIVersion, "MinRecommendedCLIVersion", kAlways),
    };
  }
};

// Every member empty, except UAAOAuthClient "cf".
CFConfigData NewCFConfigData();

// The Cloud Foundry record over one file; failures go to the error handler.
class CFConfigObject {
 public:
  // When the file does not exist yet, the new record lists the community
  // plug-in repository (repo_url).
  CFConfigObject(std::unique_ptr<Persistor> persistor, ErrorHandler on_error,
                 const std::string& repo_url = kCFCommunityRepoURL);

  std::string APIVersion();
  std::string APIEndpoint();
  bool HasAPIEndpoint();
  std::string AuthenticationEndpoint();
  std::string DopplerEndpoint();
  std::string LoggregatorEndpoint();
  std::string UAAEndpoint();
  std::string RoutingAPIEndpoint();
  std::string SSHOAuthClient();
  std::string MinCFCLIVersion();
  std::string MinRecommendedCFCLIVersion();
  std::string UAAToken();
  std::string UAARefreshToken();
  std::string UserEmail();
  std::string UserGUID();
  std::string Username();
  bool IsLoggedIn();
  models::OrganizationFields CurrentOrganization();
  bool HasTargetedOrganization();
  models::SpaceFields CurrentSpace();
  bool HasTargetedSpace();
  bool IsSSLDisabled();
  std::string Trace();
  std::string ColorEnabled();
  std::string Locale();
  platform::time::DateTime LoginAt();

  void SetAPIVersion(const std::string& v);
  void SetAPIEndpoint(const std::string& v);
  void SetAuthenticationEndpoint(const std::string& v);
  void SetLoggregatorEndpoint(const std::string& v);
  void SetDopplerEndpoint(const std::string& v);
  void SetUAAEndpoint(const std::string& v);
  void SetRoutingAPIEndpoint(const std::string& v);
  void SetSSHOAuthClient(const std::string& v);
  void SetMinCFCLIVersion(const std::string& v);
  void SetMinRecommendedCFCLIVersion(const std::string& v);
  // The token setters keep the keys of the file the record does not know.
  void SetUAAToken(const std::string& v);
  void SetUAARefreshToken(const std::string& v);
  // Both tokens in one save.
  void SetUAATokens(const std::string& token, const std::string& refresh_token);
  void SetOrganization(const models::OrganizationFields& v);
  void SetSpace(const models::SpaceFields& v);
  void SetLocale(const std::string& v);
  void SetSSLDisabled(bool v);
  void SetTrace(const std::string& v);
  void SetColorEnabled(const std::string& v);
  void SetLoginAt(const platform::time::DateTime& v);
  // Tokens, organisation, space and login time emptied.
  void ClearSession();
  // API version and the endpoints emptied.
  void UnsetAPI();

 private:
  template <class M>
  M Get(M CFConfigData::*member) {
    return object_.Read([member](const CFConfigData& d) { return d.*member; });
  }
  template <class M>
  void Set(M CFConfigData::*member, M value) {
    object_.Write([&](CFConfigData& d) { d.*member = std::move(value); });
  }

  ConfigObject<CFConfigData> object_;
};

}  // namespace qi::sdk::configuration::core_config
