// A plug-in context with settable answers, for tests of the code that reads
// a context. The plug-in store is a real store in a directory the test gives.
#pragma once

#include <memory>
#include <string>

#include "sdk/configuration/plugin_config.h"
#include "sdk/plugin/context.h"

namespace qi::sdk::plugin {

// A Cloud Foundry view with fixed answers and no settable fields: every string is empty, every
// check is false, and the UAA refresh fails with "not available".
class FakeCFContext : public CFContext {
 public:
  std::string APIEndpoint() override { return ""; }
  std::string APIVersion() override { return ""; }
  models::OrganizationFields CurrentOrganization() override { return {}; }
  models::SpaceFields CurrentSpace() override { return {}; }
  std::string DopplerEndpoint() override { return ""; }
  bool HasAPIEndpoint() override { return false; }
  bool HasTargetedOrganization() override { return false; }
  bool HasTargetedSpace() override { return false; }
  bool IsLoggedIn() override { return false; }
  RefreshResult RefreshUAAToken() override { return {"", RefreshError{"not available"}}; }
  std::string UAAEndpoint() override { return ""; }
  std::string UAARefreshToken() override { return ""; }
  std::string UAAToken() override { return ""; }
  std::string UserEmail() override { return ""; }
  std::string UserGUID() override { return ""; }
  std::string Username() override { return ""; }
};

// Tests set the public fields below before use; members with no field behind them give fixed
// empty, false or default answers. The defaults describe a logged-in user on a public cloud, with
// a targeted account and an IAM token.
class FakePluginContext : public PluginContext {
 public:
  // The store is built on the given directory, so values a test stores through PluginConfig land
  // in files there; dir and store are declared in that order, matching this list.
  explicit FakePluginContext(const std::string& plugin_dir)
      : dir(plugin_dir), store(configuration::NewPluginConfig(plugin_dir)) {}

  // Non-empty by default, so HasAPIEndpoint is true; set it to "" to make it false.
  std::string api_endpoint = "https://api.kvocloud.example";
  std::string cli_name;
  std::string cloud_type = "public";
  // A non-empty GUID makes HasTargetedAccount true; clearing the GUID turns it off.
  models::Account account{"acc-1", "Account One", "owner"};
  int64_t http_timeout = 0;
  // In the stored form: token type, a blank and the access token.
  std::string iam_token = "Bearer token-1";
  bool logged_in = true;
  bool ssl_disabled = false;
  std::string trace;
  std::string user_email;
  std::string dir;
  std::unique_ptr<configuration::PluginConfig> store;
  // Returned by reference from CF(), so it lives as long as this context.
  FakeCFContext cf;

  std::string APIEndpoint() override { return api_endpoint; }
  CFContext& CF() override { return cf; }
  std::string TarnEnvID() override { return ""; }
  std::string CLIName() override { return cli_name; }
  std::string CloudName() override { return ""; }
  std::string CloudType() override { return cloud_type; }
  std::string ColorEnabled() override { return ""; }
  std::string CommandNamespace() override { return ""; }
  std::string ConsoleEndpoint() override { return ""; }
  models::Account CurrentAccount() override { return account; }
  models::Region CurrentRegion() override { return {}; }
  models::ResourceGroup CurrentResourceGroup() override { return {}; }
  int64_t HTTPTimeout() override { return http_timeout; }
  bool HasAPIEndpoint() override { return !api_endpoint.empty(); }
  bool HasTargetedAccount() override { return !account.GUID.empty(); }
  bool HasTargetedCF() override { return false; }
  bool HasTargetedTarn() override { return false; }
  bool HasTargetedPublicCF() override { return false; }
  bool HasTargetedRegion() override { return false; }
  bool HasTargetedResourceGroup() override { return false; }
  std::string IAMEndpoint() override { return ""; }
  std::string IAMRefreshToken() override { return ""; }
  std::string IAMToken() override { return iam_token; }
  std::string UpzAccountID() override { return ""; }
  bool IsLoggedIn() override { return logged_in; }
  bool IsLoggedInWithServiceID() override { return false; }
  bool IsSSLDisabled() override { return ssl_disabled; }
  std::string Locale() override { return ""; }
  configuration::PluginConfig& PluginConfig() override { return *store; }
  std::string PluginDirectory() override { return dir; }
  // Always fails and never changes iam_token, so the code under test sees its error path.
  RefreshResult RefreshIAMToken() override { return {"", RefreshError{"not available"}}; }
  std::string Trace() override { return trace; }
  std::string UserEmail() override { return user_email; }
  // Always true; no field controls it.
  bool VersionCheckEnabled() override { return true; }
};

}  // namespace qi::sdk::plugin
