/*
 * Builds the host's configuration ReadWriter over two records: CVConfigObject for the host's own
 * file and CFConfigObject for the CF file. CoreConfig sends most calls to the host record. It
 * writes color, locale, trace and SSL settings to both files, and combines the two for login and
 * targeting answers. CFConfigWrapper presents the CF record as the CFConfig interface, forwarding
 * each call unchanged except UnsetAPI, which also clears the Tarn members of the host record.
 * NewCoreConfig derives both paths from the environment source and opens them with disk persistors
 * that keep undecodable files.
 */
#include "sdk/configuration/core_config/repository.h"

#include "sdk/authentication/token_info.h"
#include "sdk/configuration/config_helpers/config_helpers.h"
#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/cv_config.h"

namespace qi::sdk::configuration::core_config {

namespace {

// Holds references to both records, so it must not outlive them; CoreConfig keeps it as a member
// declared after both.
class CFConfigWrapper : public CFConfig {
 public:
  CFConfigWrapper(CFConfigObject& cf, CVConfigObject& cv) : cf_(cf), cv_(cv) {}

  std::string APIEndpoint() override { return cf_.APIEndpoint(); }
  std::string APIVersion() override { return cf_.APIVersion(); }
  std::string AuthenticationEndpoint() override { return cf_.AuthenticationEndpoint(); }
  void ClearSession() override { cf_.ClearSession(); }
  models::OrganizationFields CurrentOrganization() override { return cf_.CurrentOrganization(); }
  models::SpaceFields CurrentSpace() override { return cf_.CurrentSpace(); }
  std::string DopplerEndpoint() override { return cf_.DopplerEndpoint(); }
  bool HasAPIEndpoint() override { return cf_.HasAPIEndpoint(); }
  bool HasTargetedOrganization() override { return cf_.HasTargetedOrganization(); }
  bool HasTargetedSpace() override { return cf_.HasTargetedSpace(); }
  bool IsLoggedIn() override { return cf_.IsLoggedIn(); }
  std::string LoggregatorEndpoint() override { return cf_.LoggregatorEndpoint(); }
  DateTime LoginAt() override { return cf_.LoginAt(); }
  std::string MinCFCLIVersion() override { return cf_.MinCFCLIVersion(); }
  std::string MinRecommendedCFCLIVersion() override { return cf_.MinRecommendedCFCLIVersion(); }
  std::string RoutingAPIEndpoint() override { return cf_.RoutingAPIEndpoint(); }
  std::string SSHOAuthClient() override { return cf_.SSHOAuthClient(); }
  void SetAPIEndpoint(const std::string& v) override { cf_.SetAPIEndpoint(v); }
  void SetAPIVersion(const std::string& v) override { cf_.SetAPIVersion(v); }
  void SetAuthenticationEndpoint(const std::string& v) override { cf_.SetAuthenticationEndpoint(v); }
  void SetDopplerEndpoint(const std::string& v) override { cf_.SetDopplerEndpoint(v); }
  void SetLoggregatorEndpoint(const std::string& v) override { cf_.SetLoggregatorEndpoint(v); }
  void SetLoginAt(const DateTime& v) override { cf_.SetLoginAt(v); }
  void SetMinCFCLIVersion(const std::string& v) override { cf_.SetMinCFCLIVersion(v); }
  void SetMinRecommendedCFCLIVersion(const std::string& v) override { cf_.SetMinRecommendedCFCLIVersion(v); }
  void SetOrganization(const models::OrganizationFields& v) override { cf_.SetOrganization(v); }
  void SetRoutingAPIEndpoint(const std::string& v) override { cf_.SetRoutingAPIEndpoint(v); }
  void SetSSHOAuthClient(const std::string& v) override { cf_.SetSSHOAuthClient(v); }
  void SetSpace(const models::SpaceFields& v) override { cf_.SetSpace(v); }
  void SetUAAEndpoint(const std::string& v) override { cf_.SetUAAEndpoint(v); }
  void SetUAARefreshToken(const std::string& v) override { cf_.SetUAARefreshToken(v); }
  void SetUAAToken(const std::string& v) override { cf_.SetUAAToken(v); }
  std::string UAAEndpoint() override { return cf_.UAAEndpoint(); }
  std::string UAARefreshToken() override { return cf_.UAARefreshToken(); }
  std::string UAAToken() override { return cf_.UAAToken(); }
  // Dropping the CF endpoint also clears the Tarn target in the host record, so Tarn is not left
  // targeted once CF is unset.
  void UnsetAPI() override {
    cf_.UnsetAPI();
    cv_.SetTarnEnvID("");
    cv_.SetTarnTargeted(false);
  }
  std::string UserEmail() override { return cf_.UserEmail(); }
  std::string UserGUID() override { return cf_.UserGUID(); }
  std::string Username() override { return cf_.Username(); }
  void SetUAATokens(const std::string& token, const std::string& refresh_token) override {
    cf_.SetUAATokens(token, refresh_token);
  }

 private:
  CFConfigObject& cf_;
  CVConfigObject& cv_;
};

class CoreConfig : public ReadWriter {
 public:
  // Members are built in declaration order (cv_, cf_, cf_view_), not initializer order, and
  // cf_view_ binds references to the other two, so it must stay declared last. Each record gets
  // its own copy of on_error.
  CoreConfig(std::unique_ptr<Persistor> cf_persistor, std::unique_ptr<Persistor> cv_persistor, const ErrorHandler& on_error)
      : cv_(std::move(cv_persistor), on_error), cf_(std::move(cf_persistor), on_error), cf_view_(cf_, cv_) {}

  std::string APIEndpoint() override { return cv_.APIEndpoint(); }
  core_config::CFConfig& CFConfig() override { return cf_view_; }
  std::string TarnEnvID() override { return cv_.TarnEnvID(); }
  std::string CLIInfoEndpoint() override { return cv_.CLIInfoEndpoint(); }
  bool CheckCLIVersionDisabled() override { return cv_.CheckCLIVersionDisabled(); }
  // Clears both sessions, host first; each object reports its own save failures.
  void ClearSession() override {
    cv_.ClearSession();
    cf_.ClearSession();
  }
  std::string CloudName() override { return cv_.CloudName(); }
  std::string CloudType() override { return cv_.CloudType(); }
  std::string ColorEnabled() override { return cv_.ColorEnabled(); }
  std::string ConsoleEndpoint() override { return cv_.ConsoleEndpoint(); }
  models::Account CurrentAccount() override { return cv_.CurrentAccount(); }
  models::Region CurrentRegion() override { return cv_.CurrentRegion(); }
  models::ResourceGroup CurrentResourceGroup() override { return cv_.CurrentResourceGroup(); }
  int64_t HTTPTimeout() override { return cv_.HTTPTimeout(); }
  bool HasAPIEndpoint() override { return cv_.HasAPIEndpoint(); }
  bool HasTargetedAccount() override { return cv_.HasTargetedAccount(); }
  // Reads the CF record's endpoint, not the host's.
  bool HasTargetedCF() override { return cf_.HasAPIEndpoint(); }
  // Tarn counts only when a CF endpoint exists. With TarnTargeted true but no CF endpoint, both
  // this and HasTargetedPublicCF return false; with an endpoint, exactly one of them is true.
  bool HasTargetedTarn() override { return cf_.HasAPIEndpoint() && cv_.HasTargetedTarn(); }
  bool HasTargetedPublicCF() override { return cf_.HasAPIEndpoint() && !cv_.HasTargetedTarn(); }
  bool HasTargetedRegion() override { return cv_.HasTargetedRegion(); }
  bool HasTargetedResourceGroup() override { return cv_.HasTargetedResourceGroup(); }
  std::string IAMEndpoint() override { return cv_.IAMEndpoint(); }
  std::string IAMID() override { return cv_.IAMID(); }
  std::string IAMRefreshToken() override { return cv_.IAMRefreshToken(); }
  std::string IAMToken() override { return cv_.IAMToken(); }
  std::string UpzAccountID() override { return cv_.UpzAccountID(); }
  // A session in either file counts as logged in.
  bool IsLoggedIn() override { return cv_.IsLoggedIn() || cf_.IsLoggedIn(); }
  bool IsLoggedInWithServiceID() override {
    if (!cv_.IsLoggedIn()) return false;
    // Only the IAM token is inspected; the subject type comes from the token's claims, compared
    // case-sensitively to "ServiceId".
    return authentication::NewIAMTokenInfo(cv_.IAMToken()).SubjectType == "ServiceId";
  }
  bool IsSSLDisabled() override { return cv_.IsSSLDisabled(); }
  std::string Locale() override { return cv_.Locale(); }
  DateTime LoginAt() override { return cv_.LoginAt(); }
  std::pair<models::PluginRepo, bool> PluginRepo(const std::string& name) override { return cv_.PluginRepo(name); }
  std::vector<models::PluginRepo> PluginRepos() override { return cv_.PluginRepos(); }
  std::string SDKVersion() override { return cv_.SDKVersion(); }
  void SetAPIEndpoint(const std::string& v) override { cv_.SetAPIEndpoint(v); }
  void SetAccount(const models::Account& v) override { cv_.SetAccount(v); }
  void SetTarnEnvID(const std::string& v) override { cv_.SetTarnEnvID(v); }
  void SetTarnTargeted(bool v) override { cv_.SetTarnTargeted(v); }
  void SetCLIInfoEndpoint(const std::string& v) override { cv_.SetCLIInfoEndpoint(v); }
  void SetCheckCLIVersionDisabled(bool v) override { cv_.SetCheckCLIVersionDisabled(v); }
  void SetCloudName(const std::string& v) override { cv_.SetCloudName(v); }
  void SetCloudType(const std::string& v) override { cv_.SetCloudType(v); }
  // Color, locale, SSL and trace are written to both files, but the getters read only the host
  // record.
  void SetColorEnabled(const std::string& v) override {
    cv_.SetColorEnabled(v);
    cf_.SetColorEnabled(v);
  }
  void SetConsoleEndpoint(const std::string& v) override { cv_.SetConsoleEndpoint(v); }
  void SetHTTPTimeout(int64_t v) override { cv_.SetHTTPTimeout(v); }
  void SetIAMEndpoint(const std::string& v) override { cv_.SetIAMEndpoint(v); }
  void SetIAMRefreshToken(const std::string& v) override { cv_.SetIAMRefreshToken(v); }
  void SetIAMToken(const std::string& v) override { cv_.SetIAMToken(v); }
  void SetLocale(const std::string& v) override {
    cv_.SetLocale(v);
    cf_.SetLocale(v);
  }
  void SetLoginAt(const DateTime& v) override { cv_.SetLoginAt(v); }
  void SetPluginRepo(const models::PluginRepo& v) override { cv_.SetPluginRepo(v); }
  void SetRegion(const models::Region& v) override { cv_.SetRegion(v); }
  void SetResourceGroup(const models::ResourceGroup& v) override { cv_.SetResourceGroup(v); }
  void SetSSLDisabled(bool v) override {
    cv_.SetSSLDisabled(v);
    cf_.SetSSLDisabled(v);
  }
  void SetTrace(const std::string& v) override {
    cv_.SetTrace(v);
    cf_.SetTrace(v);
  }
  void SetUpdateCheckInterval(Duration v) override { cv_.SetUpdateCheckInterval(v); }
  void SetUpdateNotificationInterval(Duration v) override { cv_.SetUpdateNotificationInterval(v); }
  void SetUpdateRetryCheckInterval(Duration v) override { cv_.SetUpdateRetryCheckInterval(v); }
  void SetUsageStatsDisabled(bool v) override { cv_.SetUsageStatsDisabled(v); }
  std::string Trace() override { return cv_.Trace(); }
  // cv_.UnsetAPI leaves the Tarn members, so they are cleared here. cf_view_.UnsetAPI then clears
  // the CF endpoints and sets the same Tarn members again, so the host file is saved several times
  // in sequence.
  void UnsetAPI() override {
    cv_.UnsetAPI();
    cv_.SetTarnTargeted(false);
    cv_.SetTarnEnvID("");
    cf_view_.UnsetAPI();
  }
  void UnsetPluginRepo(const std::string& name) override { cv_.UnsetPluginRepo(name); }
  Duration UpdateCheckInterval() override { return cv_.UpdateCheckInterval(); }
  Duration UpdateNotificationInterval() override { return cv_.UpdateNotificationInterval(); }
  Duration UpdateRetryCheckInterval() override { return cv_.UpdateRetryCheckInterval(); }
  bool UsageStatsDisabled() override { return cv_.UsageStatsDisabled(); }
  std::string UserDisplayText() override { return cv_.UserDisplayText(); }
  // The IAM token's email claim wins; the CF record's email is used only when that is empty.
  std::string UserEmail() override {
    std::string email = cv_.UserEmail();
    return email.empty() ? cf_.UserEmail() : email;
  }
  // Only the IAM pair is replaced; CF tokens stay as they are.
  void SetIAMTokens(const std::string& token, const std::string& refresh_token) override {
    cv_.SetIAMTokens(token, refresh_token);
  }

 private:
  CVConfigObject cv_;
  CFConfigObject cf_;
  CFConfigWrapper cf_view_;
};

}  // namespace

// Takes caller-made persistors, so the same wiring works over storage other than the disk files.
std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> cf_persistor,
                                                       std::unique_ptr<Persistor> cv_persistor,
                                                       ErrorHandler on_error) {
  return std::make_unique<CoreConfig>(std::move(cf_persistor), std::move(cv_persistor), on_error);
}

// The CF file and the host file come from separate path helpers over the same source; on_error is
// moved into the CoreConfig, which copies it into both records.
std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error, const env::Source& source) {
  std::string cf_path = config_helpers::CFConfigFilePath(source);
  std::string cv_path = config_helpers::ConfigFilePath(source);
  return NewCoreConfigFromPersistor(std::make_unique<DiskPersistor>(cf_path, Undecodable::kKeep),
                                    std::make_unique<DiskPersistor>(cv_path, Undecodable::kKeep), std::move(on_error));
}

}  // namespace qi::sdk::configuration::core_config
