// The configuration repository: the host's two configuration records behind
// one interface. Most operations are the host record's; a few combine the two
// records; CFConfig() hands out a view of the Cloud Foundry record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/time.h"
#include "sdk/configuration/persistor.h"
#include "sdk/env/env.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {

using platform::time::DateTime;
using platform::time::Duration;

// The Cloud Foundry view of the repository.
class CFConfig {
 public:
  // Each method is pure virtual; the view reads and writes the repository's Cloud Foundry record,
  // so changes made through it show in the ReadWriter's combined queries such as HasTargetedCF.
  virtual ~CFConfig() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual std::string AuthenticationEndpoint() = 0;
  virtual void ClearSession() = 0;
  virtual models::OrganizationFields CurrentOrganization() = 0;
  virtual models::SpaceFields CurrentSpace() = 0;
  virtual std::string DopplerEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual std::string LoggregatorEndpoint() = 0;
  virtual DateTime LoginAt() = 0;
  virtual std::string MinCFCLIVersion() = 0;
  virtual std::string MinRecommendedCFCLIVersion() = 0;
  virtual std::string RoutingAPIEndpoint() = 0;
  virtual std::string SSHOAuthClient() = 0;
  // Sets only this record's endpoint; the host record keeps its own, which ReadWriter::APIEndpoint
  // returns and the view's UnsetAPI leaves in place.
  virtual void SetAPIEndpoint(const std::string& v) = 0;
  virtual void SetAPIVersion(const std::string& v) = 0;
  virtual void SetAuthenticationEndpoint(const std::string& v) = 0;
  virtual void SetDopplerEndpoint(const std::string& v) = 0;
  virtual void SetLoggregatorEndpoint(const std::string& v) = 0;
  virtual void SetLoginAt(const DateTime& v) = 0;
  virtual void SetMinCFCLIVersion(const std::string& v) = 0;
  virtual void SetMinRecommendedCFCLIVersion(const std::string& v) = 0;
  virtual void SetOrganization(const models::OrganizationFields& v) = 0;
  virtual void SetRoutingAPIEndpoint(const std::string& v) = 0;
  virtual void SetSSHOAuthClient(const std::string& v) = 0;
  virtual void SetSpace(const models::SpaceFields& v) = 0;
  virtual void SetUAAEndpoint(const std::string& v) = 0;
  virtual void SetUAARefreshToken(const std::string& v) = 0;
  virtual void SetUAAToken(const std::string& v) = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  // Also clears the host record's Tarn settings.
  virtual void UnsetAPI() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
  // Access and refresh token in one save.
  virtual void SetUAATokens(const std::string& token, const std::string& refresh_token) = 0;
};

// The whole repository: the host record's settings, the queries that combine both records, and
// CFConfig() for the Cloud Foundry record; Repository names the same type.
class ReadWriter {
 public:
  virtual ~ReadWriter() = default;
  virtual std::string APIEndpoint() = 0;
  // Returns a reference into this repository, so writes through it reach the Cloud Foundry file.
  virtual core_config::CFConfig& CFConfig() = 0;
  virtual std::string TarnEnvID() = 0;
  virtual std::string CLIInfoEndpoint() = 0;
  virtual bool CheckCLIVersionDisabled() = 0;
  // Empties the IAM tokens and the Cloud Foundry record's UAA tokens, refresh tokens included, so
  // IsLoggedIn turns false; the API endpoint is kept.
  virtual void ClearSession() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  virtual std::string ColorEnabled() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual models::Account CurrentAccount() = 0;
  virtual models::Region CurrentRegion() = 0;
  virtual models::ResourceGroup CurrentResourceGroup() = 0;
  virtual int64_t HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  // The first call loads the Cloud Foundry file, which is left on disk; true once the view holds
  // an API endpoint and an API version, whatever the Tarn flag says.
  virtual bool HasTargetedCF() = 0;
  // Needs both a targeted Cloud Foundry and the host's Tarn flag; the flag alone answers false.
  virtual bool HasTargetedTarn() = 0;
  // A targeted Cloud Foundry without the Tarn flag, so clearing the flag turns a Tarn target into
  // a public one.
  virtual bool HasTargetedPublicCF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual std::string IAMEndpoint() = 0;
  virtual std::string IAMID() = 0;
  virtual std::string IAMRefreshToken() = 0;
  virtual std::string IAMToken() = 0;
  virtual std::string UpzAccountID() = 0;
  // True with an IAM token or, failing that, a UAA token in the Cloud Foundry record; false when
  // both are empty.
  virtual bool IsLoggedIn() = 0;
  // Read from the IAM token's sub_type claim, which must be exactly "ServiceId"; the lowercase
  // spelling gives false, and so does a login with only a UAA token.
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsSSLDisabled() = 0;
  // The first read of a host setting loads the host file and leaves it on disk, creating the
  // config home if needed; the Cloud Foundry file stays untouched.
  virtual std::string Locale() = 0;
  virtual DateTime LoginAt() = 0;
  // The bool says whether a repository of that name was found; names match whatever their case, as
  // in UnsetPluginRepo.
  virtual std::pair<models::PluginRepo, bool> PluginRepo(const std::string& name) = 0;
  virtual std::vector<models::PluginRepo> PluginRepos() = 0;
  virtual std::string SDKVersion() = 0;
  virtual void SetAPIEndpoint(const std::string& v) = 0;
  virtual void SetAccount(const models::Account& v) = 0;
  virtual void SetTarnEnvID(const std::string& v) = 0;
  virtual void SetTarnTargeted(bool v) = 0;
  virtual void SetCLIInfoEndpoint(const std::string& v) = 0;
  virtual void SetCheckCLIVersionDisabled(bool v) = 0;
  virtual void SetCloudName(const std::string& v) = 0;
  virtual void SetCloudType(const std::string& v) = 0;
  virtual void SetColorEnabled(const std::string& v) = 0;
  virtual void SetConsoleEndpoint(const std::string& v) = 0;
  virtual void SetHTTPTimeout(int64_t v) = 0;
  virtual void SetIAMEndpoint(const std::string& v) = 0;
  virtual void SetIAMRefreshToken(const std::string& v) = 0;
  virtual void SetIAMToken(const std::string& v) = 0;
  // SetLocale, SetTrace, SetColorEnabled and SetSSLDisabled each write into both files; when
  // saving fails the value is still returned afterward from memory.
  virtual void SetLocale(const std::string& v) = 0;
  virtual void SetLoginAt(const DateTime& v) = 0;
  virtual void SetPluginRepo(const models::PluginRepo& v) = 0;
  virtual void SetRegion(const models::Region& v) = 0;
  virtual void SetResourceGroup(const models::ResourceGroup& v) = 0;
  virtual void SetSSLDisabled(bool v) = 0;
  virtual void SetTrace(const std::string& v) = 0;
  virtual void SetUpdateCheckInterval(Duration v) = 0;
  virtual void SetUpdateNotificationInterval(Duration v) = 0;
  virtual void SetUpdateRetryCheckInterval(Duration v) = 0;
  virtual void SetUsageStatsDisabled(bool v) = 0;
  virtual std::string Trace() = 0;
  // Empties the API endpoints of both records and, like the view's UnsetAPI, saves TarnTargeted as
  // false and TarnEnvID as empty in the host file.
  virtual void UnsetAPI() = 0;
  virtual void UnsetPluginRepo(const std::string& name) = 0;
  virtual Duration UpdateCheckInterval() = 0;
  virtual Duration UpdateNotificationInterval() = 0;
  virtual Duration UpdateRetryCheckInterval() = 0;
  virtual bool UsageStatsDisabled() = 0;
  virtual std::string UserDisplayText() = 0;
  // The IAM token's email claim; when it gives none, the UAA token's email; empty when neither has
  // one.
  virtual std::string UserEmail() = 0;
  // Access and refresh token in one save of the host file.
  virtual void SetIAMTokens(const std::string& token, const std::string& refresh_token) = 0;
};

using Repository = ReadWriter;

// The repository over the host's two files, found through the environment
// (source). Nothing is read until an operation needs it; every load or save
// failure of either file goes to on_error.
std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error, const env::Source& source = env::ProcessSource());

// Builds the repository over two given persistors, taking ownership of both, instead of locating
// files through the environment.
std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> cf_persistor,
                                                       std::unique_ptr<Persistor> cv_persistor,
                                                       ErrorHandler on_error);

}  // namespace qi::sdk::configuration::core_config
