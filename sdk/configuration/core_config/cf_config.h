// The host's Cloud Foundry record ("config.json" in the ".cf" subdirectory of
// the configuration directory) and the object through which it is read and
// changed. Only files of format version 3 are taken.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

  template <class V>
  friend void Fields(CFConfigData& d, V& v) {
    v("ConfigVersion", d.ConfigVersion);
    v("Target", d.Target);
    v("APIVersion", d.APIVersion);
    v("AuthorizationEndpoint", d.AuthorizationEndpoint);
    v("LoggregatorEndpoint", d.LoggregatorEndpoint);
    v("DopplerEndpoint", d.DopplerEndpoint);
    v("UaaEndpoint", d.UaaEndpoint);
    v("RoutingAPIEndpoint", d.RoutingAPIEndpoint);
    v("LoginAt", d.LoginAt);
    v("AccessToken", d.AccessToken);
    v("RefreshToken", d.RefreshToken);
    v("UAAOAuthClient", d.UAAOAuthClient);
    v("UAAOAuthClientSecret", d.UAAOAuthClientSecret);
    v("SSHOAuthClient", d.SSHOAuthClient);
    v("OrganizationFields", d.OrganizationFields);
    v("SpaceFields", d.SpaceFields);
    v("SSLDisabled", d.SSLDisabled);
    v("AsyncTimeout", d.AsyncTimeout);
    v("Trace", d.Trace);
    v("ColorEnabled", d.ColorEnabled);
    v("Locale", d.Locale);
    v("PluginRepos", d.PluginRepos);
    v("MinCLIVersion", d.MinCLIVersion);
    v("MinRecommendedCLIVersion", d.MinRecommendedCLIVersion);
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
