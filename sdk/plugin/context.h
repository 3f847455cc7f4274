// The plug-in context: how a running plug-in sees the host. The logged-in
// user and account, the targeted region and resource group, the endpoints,
// the stored tokens and the host's settings, the plug-in's own store and
// directory, and the one write a plug-in may make to the host's
// configuration: a refreshed identity token pair.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/configuration/plugin_config.h"
#include "sdk/models/models.h"

namespace qi::sdk::configuration::core_config {
class ReadWriter;
}

namespace qi::sdk::plugin {

// A failed token refresh; message is its text.
struct RefreshError {
  std::string message;
};

struct RefreshResult {
  std::string token;  // token type, a blank and the access token
  std::optional<RefreshError> error;
};

// The Cloud Foundry view of the host's configuration.
class CFContext {
 public:
  virtual ~CFContext() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual models::OrganizationFields CurrentOrganization() = 0;
  virtual models::SpaceFields CurrentSpace() = 0;
  virtual std::string DopplerEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  // Refreshes the UAA token pair and stores it; the new token text.
  virtual RefreshResult RefreshUAAToken() = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
};

class PluginContext {
 public:
  virtual ~PluginContext() = default;
  // The host record's API endpoint, or the Cloud Foundry target when the
  // host wrote its record with an SDK older than 0.1.1.
  virtual std::string APIEndpoint() = 0;
  virtual CFContext& CF() = 0;
  virtual std::string TarnEnvID() = 0;
  // The host's command name, from the environment only.
  virtual std::string CLIName() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  // The colour setting: the environment first, then the host record.
  virtual std::string ColorEnabled() = 0;
  // The command namespace, from the environment only.
  virtual std::string CommandNamespace() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual models::Account CurrentAccount() = 0;
  virtual models::Region CurrentRegion() = 0;
  virtual models::ResourceGroup CurrentResourceGroup() = 0;
  // Seconds; 0 when unset.
  virtual int64_t HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  virtual bool HasTargetedCF() = 0;
  virtual bool HasTargetedTarn() = 0;
  virtual bool HasTargetedPublicCF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual std::string IAMEndpoint() = 0;
  virtual std::string IAMRefreshToken() = 0;
  // As stored: token type, a blank and the access token.
  virtual std::string IAMToken() = 0;
  virtual std::string UpzAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  // The plug-in's own store; the same object on every call.
  virtual configuration::PluginConfig& PluginConfig() = 0;
  virtual std::string PluginDirectory() = 0;
  // Refreshes the IAM token pair and stores it in the host record; the new
  // token text.
  virtual RefreshResult RefreshIAMToken() = 0;
  // The trace setting: the environment first, then the host record.
  virtual std::string Trace() = 0;
  virtual std::string UserEmail() = 0;
  virtual bool VersionCheckEnabled() = 0;
};

// -1, 0 or 1 as the dotted version left is below, equal to or above right;
// parts that are missing or not numbers count as 0.
int compareVersion(const std::string& left, const std::string& right);

// The context of the plug-in whose directory is plugin_dir over the host's
// configuration repository. Reads no file.
std::unique_ptr<PluginContext> createPluginContext(const std::string& plugin_dir,
                                                   std::shared_ptr<configuration::core_config::ReadWriter> repository);

// Ends the process for a host configuration file that cannot be read or
// written: "configuration error: " and the error on standard error, status 2.
[[noreturn]] void ConfigurationErrorHandler(const std::string& message);

}  // namespace qi::sdk::plugin
