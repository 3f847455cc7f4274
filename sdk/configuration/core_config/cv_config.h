// The host's own configuration record ("config.json" in the configuration
// directory) and the object through which it is read and changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/time/time.h"
#include "sdk/configuration/core_config/config_object.h"
#include "sdk/configuration/core_config/record_json.h"
#include "sdk/configuration/persistor.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {

using platform::time::DateTime;
using platform::time::Duration;

struct CVConfigData : DataInterface {
  using Self = CVConfigData;
  std::string APIEndpoint;
  std::string ConsoleEndpoint;
  std::string CloudType;
  std::string CloudName;
  std::string Region;
  std::string RegionID;
  std::string IAMEndpoint;
  std::string IAMToken;
  std::string IAMRefreshToken;
  models::Account Account;
  models::ResourceGroup ResourceGroup;
  DateTime LoginAt;
  bool TarnTargeted = false;
  std::string TarnEnvID;
  PluginRepoList PluginRepos;
  bool SSLDisabled = false;
  std::string Locale;
  std::string Trace;
  std::string ColorEnabled;
  int64_t HTTPTimeout = 0;
  std::string CLIInfoEndpoint;
  bool CheckCLIVersionDisabled = false;
  bool UsageStatsDisabled = false;
  std::string SDKVersion;
  Duration UpdateCheckInterval = 0;
  Duration UpdateRetryCheckInterval = 0;
  Duration UpdateNotificationInterval = 0;

  RawMembers raw;  // not part of the JSON form

  std::optional<Error> Marshal(std::string& out) override;
  std::optional<Error> Unmarshal(std::string_view bytes) override;
  // Stamps the SDK version.
  void BeforeTypedSave();

  static constexpr auto Fields() {
    using platform::model::kAlways;
    using platform::model::Via;
    return std::tuple{
        QI_FIELD(APIEndpoint, "APIEndpoint", kAlways),
        QI_FIELD(ConsoleEndpoint, "ConsoleEndpoint", kAlways),
        QI_FIELD(CloudType, "CloudType", kAlways),
        QI_FIELD(CloudName, "CloudName", kAlways),
        QI_FIELD(Region, "Region", kAlways),
        QI_FIELD(RegionID, "RegionID", kAlways),
        QI_FIELD(IAMEndpoint, "IAMEndpoint", kAlways),
        QI_FIELD(IAMToken, "IAMToken", kAlways),
        QI_FIELD(IAMRefreshToken, "IAMRefreshToken", kAlways),
        QI_FIELD(Account, "Account", kAlways),
        QI_FIELD(ResourceGroup, "ResourceGroup", kAlways),
        QI_FIELD(LoginAt, "LoginAt", kAlways, Via<HostDateTime>()),
        QI_FIELD(TarnTargeted, "TarnTargeted", kAlways),
        QI_FIELD(TarnEnvID, "TarnEnvID", kAlways),
        QI_FIELD(PluginRepos, "PluginRepos", kAlways),
        QI_FIELD(SSLDisabled, "SSLDisabled", kAlways),
        QI_FIELD(Locale, "Locale", kAlways),
        QI_FIELD(Trace, "Trace", kAlways),
        QI_FIELD(ColorEnabled, "ColorEnabled", kAlways),
        QI_FIELD(HTTPTimeout, "HTTPTimeout", kAlways),
        QI_FIELD(CLIInfoEndpoint, "CLIInfoEndpoint", kAlways),
        QI_FIELD(CheckCLIVersionDisabled, "CheckCLIVersionDisabled", kAlways),
        QI_FIELD(UsageStatsDisabled, "UsageStatsDisabled", kAlways),
        QI_FIELD(SDKVersion, "SDKVersion", kAlways),
        QI_FIELD(UpdateCheckInterval, "UpdateCheckInterval", kAlways),
        QI_FIELD(UpdateRetryCheckInterval, "UpdateRetryCheckInterval", kAlways),
        QI_FIELD(UpdateNotificationInterval, "UpdateNotificationInterval", kAlways),
    };
  }
};

CVConfigData NewCVConfigData();

// The host record over one file. No operation returns an error: load and
// save failures go to the error handler, and the operation then completes on
// the record in memory.
class CVConfigObject {
 public:
  CVConfigObject(std::unique_ptr<Persistor> persistor, ErrorHandler on_error);

  std::string APIEndpoint();
  bool HasAPIEndpoint();
  std::string ConsoleEndpoint();
  std::string CloudType();
  std::string CloudName();
  models::Region CurrentRegion();
  bool HasTargetedRegion();
  std::string IAMEndpoint();
  std::string IAMToken();
  std::string IAMRefreshToken();
  bool IsLoggedIn();
  // Claims of the stored IAM token; "" when it cannot be read.
  std::string UserEmail();
  // The "email" claim, else the "sub" claim.
  std::string UserDisplayText();
  std::string IAMID();
  std::string UpzAccountID();
  models::Account CurrentAccount();
  bool HasTargetedAccount();
  models::ResourceGroup CurrentResourceGroup();
  bool HasTargetedResourceGroup();
  DateTime LoginAt();
  bool HasTargetedTarn();
  std::string TarnEnvID();
  std::vector<models::PluginRepo> PluginRepos();
  // The first repository whose name equals name under simple case folding.
  std::pair<models::PluginRepo, bool> PluginRepo(const std::string& name);
  bool IsSSLDisabled();
  std::string Locale();
  std::string Trace();
  std::string ColorEnabled();
  int64_t HTTPTimeout();
  std::string CLIInfoEndpoint();
  bool CheckCLIVersionDisabled();
  bool UsageStatsDisabled();
  std::string SDKVersion();
  Duration UpdateCheckInterval();
  Duration UpdateRetryCheckInterval();
  Duration UpdateNotificationInterval();

  void SetAPIEndpoint(const std::string& v);
  void SetConsoleEndpoint(const std::string& v);
  void SetRegion(const models::Region& region);
  void SetIAMEndpoint(const std::string& v);
  // The two token setters keep the keys of the file the record does not know.
  void SetIAMToken(const std::string& v);
  void SetIAMRefreshToken(const std::string& v);
  // Both tokens in one save.
  void SetIAMTokens(const std::string& token, const std::string& refresh_token);
  void SetAccount(const models::Account& v);
  void SetResourceGroup(const models::ResourceGroup& v);
  void SetLoginAt(const DateTime& v);
  void SetPluginRepo(const models::PluginRepo& repo);
  void UnsetPluginRepo(const std::string& name);
  void SetSSLDisabled(bool v);
  void SetHTTPTimeout(int64_t v);
  void SetCheckCLIVersionDisabled(bool v);
  void SetUpdateCheckInterval(Duration v);
  void SetUpdateRetryCheckInterval(Duration v);
  void SetUpdateNotificationInterval(Duration v);
  void SetCLIInfoEndpoint(const std::string& v);
  void SetUsageStatsDisabled(bool v);
  void SetColorEnabled(const std::string& v);
  void SetLocale(const std::string& v);
  void SetTrace(const std::string& v);
  void SetTarnTargeted(bool v);
  void SetTarnEnvID(const std::string& v);
  void SetCloudType(const std::string& v);
  void SetCloudName(const std::string& v);
  // Tokens, account, resource group and login time emptied.
  void ClearSession();
  // Endpoints, region and cloud emptied.
  void UnsetAPI();

 private:
  template <class M>
  M Get(M CVConfigData::*member) {
    return object_.Read([member](const CVConfigData& d) { return d.*member; });
  }
  template <class M>
  void Set(M CVConfigData::*member, M value) {
    object_.Write([&](CVConfigData& d) { d.*member = std::move(value); });
  }

  ConfigObject<CVConfigData> object_;
};

}  // namespace qi::sdk::configuration::core_config
