/*
 * Builds the context a plug-in reads the host through. pluginContext answers most questions
 * straight from the shared configuration repository and a few from the environment alone. For
 * trace and colour it takes a non-empty environment value before the record. Its Cloud Foundry
 * view is a cfConfigWrapper bound to the repository's CF configuration. The two refresh methods
 * ask an identity service for a new token pair and store it through the repository, storing
 * nothing on failure. InitPluginContext wires up a repository whose read or write errors end the
 * process through ConfigurationErrorHandler.
 */
#include "sdk/plugin/context.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "sdk/authentication/iam/iam.h"
#include "sdk/authentication/uaa/uaa.h"
#include "sdk/common/rest/rest.h"
#include "sdk/configuration/config_helpers/config_helpers.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/env/env.h"

namespace qi::sdk::plugin {

namespace core_config = configuration::core_config;

namespace {

// Splits on every dot and keeps empty parts: "" gives one empty part, and "0.1." gives "0", "1"
// and "".
std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// A decimal integer with an optional sign; anything else counts as 0.
int64_t VersionPart(const std::vector<std::string>& parts, size_t i) {
  if (i >= parts.size()) return 0;
  std::string_view s = parts[i];
  // One sign at most: "+-1" is no number.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return 0;
  return v;
}

// The Cloud Foundry view of the repository as a CFContext.
class cfConfigWrapper : public CFContext {
 public:
  explicit cfConfigWrapper(core_config::CFConfig& cf) : cf_(cf) {}

  std::string APIEndpoint() override { return cf_.APIEndpoint(); }
  std::string APIVersion() override { return cf_.APIVersion(); }
  models::OrganizationFields CurrentOrganization() override { return cf_.CurrentOrganization(); }
  models::SpaceFields CurrentSpace() override { return cf_.CurrentSpace(); }
  std::string DopplerEndpoint() override { return cf_.DopplerEndpoint(); }
  bool HasAPIEndpoint() override { return cf_.HasAPIEndpoint(); }
  bool HasTargetedOrganization() override { return cf_.HasTargetedOrganization(); }
  bool HasTargetedSpace() override { return cf_.HasTargetedSpace(); }
  bool IsLoggedIn() override { return cf_.IsLoggedIn(); }
  std::string UAAEndpoint() override { return cf_.UAAEndpoint(); }
  std::string UAARefreshToken() override { return cf_.UAARefreshToken(); }
  std::string UAAToken() override { return cf_.UAAToken(); }
  std::string UserEmail() override { return cf_.UserEmail(); }
  std::string UserGUID() override { return cf_.UserGUID(); }
  std::string Username() override { return cf_.Username(); }

  // Needs a CF API endpoint before any request is made; the new pair is stored only after the
  // service answers without error.
  RefreshResult RefreshUAAToken() override {
    if (!cf_.HasAPIEndpoint()) return {"", RefreshError{"CloudFoundry API endpoint is not set"}};
    auto client = authentication::uaa::NewClient(authentication::uaa::DefaultConfig(cf_.AuthenticationEndpoint()),
                                                 common::rest::NewClient());
    auto token = client->GetToken(authentication::uaa::RefreshTokenRequest(cf_.UAARefreshToken()));
    if (token.error) return {"", RefreshError{token.error->Text()}};
    std::string text = token.value.TokenType + " " + token.value.AccessToken;
    cf_.SetUAATokens(text, token.value.RefreshToken);
    return {text, std::nullopt};
  }

 private:
  core_config::CFConfig& cf_;
};

class pluginContext : public PluginContext {
 public:
  pluginContext(std::shared_ptr<core_config::ReadWriter> repository, std::unique_ptr<configuration::PluginConfig> store,
                std::string plugin_path)
      : repo_(std::move(repository)),
        cf_(repo_->CFConfig()),
        store_(std::move(store)),
        plugin_path_(std::move(plugin_path)) {}

  std::string APIEndpoint() override {
    // Versions compare part by part as numbers: "0.1.10" is above "0.1.1", while "" and "0.1.0"
    // fall below it and read the Cloud Foundry endpoint.
    if (compareVersion(repo_->SDKVersion(), "0.1.1") >= 0) return repo_->APIEndpoint();
    return repo_->CFConfig().APIEndpoint();
  }
  CFContext& CF() override { return cf_; }
  std::string TarnEnvID() override { return repo_->TarnEnvID(); }
  std::string CLIName() override { return env::CLIEnv.Get(); }
  std::string CloudName() override { return repo_->CloudName(); }
  std::string CloudType() override { return repo_->CloudType(); }
  std::string ColorEnabled() override {
    std::string configured = repo_->ColorEnabled();
    std::string from_env = env::ColorEnv.Get();
    // An empty environment value counts as unset, so the record's setting shows through.
    return from_env.empty() ? configured : from_env;
  }
  std::string CommandNamespace() override { return env::PluginNamespaceEnv.Get(); }
  std::string ConsoleEndpoint() override { return repo_->ConsoleEndpoint(); }
  models::Account CurrentAccount() override { return repo_->CurrentAccount(); }
  models::Region CurrentRegion() override { return repo_->CurrentRegion(); }
  models::ResourceGroup CurrentResourceGroup() override { return repo_->CurrentResourceGroup(); }
  int64_t HTTPTimeout() override { return repo_->HTTPTimeout(); }
  // Goes through APIEndpoint, so it follows the same SDK version rule.
  bool HasAPIEndpoint() override { return !APIEndpoint().empty(); }
  bool HasTargetedAccount() override { return repo_->HasTargetedAccount(); }
  bool HasTargetedCF() override { return repo_->HasTargetedCF(); }
  bool HasTargetedTarn() override { return repo_->HasTargetedTarn(); }
  bool HasTargetedPublicCF() override { return repo_->HasTargetedPublicCF(); }
  bool HasTargetedRegion() override { return repo_->HasTargetedRegion(); }
  bool HasTargetedResourceGroup() override { return repo_->HasTargetedResourceGroup(); }
  std::string IAMEndpoint() override { return repo_->IAMEndpoint(); }
  std::string IAMRefreshToken() override { return repo_->IAMRefreshToken(); }
  std::string IAMToken() override { return repo_->IAMToken(); }
  std::string UpzAccountID() override { return repo_->UpzAccountID(); }
  bool IsLoggedIn() override { return repo_->IsLoggedIn(); }
  bool IsLoggedInWithServiceID() override { return repo_->IsLoggedInWithServiceID(); }
  bool IsSSLDisabled() override { return repo_->IsSSLDisabled(); }
  std::string Locale() override { return repo_->Locale(); }
  configuration::PluginConfig& PluginConfig() override { return *store_; }
  std::string PluginDirectory() override { return plugin_path_; }
  std::string Trace() override {
    std::string configured = repo_->Trace();
    std::string from_env = env::TraceEnv.Get();
    return from_env.empty() ? configured : from_env;
  }
  std::string UserEmail() override { return repo_->UserEmail(); }
  bool VersionCheckEnabled() override { return !repo_->CheckCLIVersionDisabled(); }

  RefreshResult RefreshIAMToken() override {
    // IAM_ENDPOINT, when non-empty, overrides the stored endpoint for this call only; it is never
    // written back.
    const char* env_endpoint = std::getenv("IAM_ENDPOINT");
    std::string endpoint = env_endpoint != nullptr ? env_endpoint : "";
    if (endpoint.empty()) endpoint = repo_->IAMEndpoint();
    if (endpoint.empty()) return {"", RefreshError{"IAM endpoint is not set"}};
    auto config = authentication::iam::DefaultConfig(endpoint);
    config.IAMEndpoint = endpoint;
    config.TokenEndpoint = endpoint + "/identity/token";
    auto client = authentication::iam::NewClient(config, common::rest::NewClient());
    auto token = client->GetToken(authentication::iam::RefreshTokenRequest(repo_->IAMRefreshToken()));
    // On failure the stored tokens stay as they were.
    if (token.error) return {"", RefreshError{token.error->Text()}};
    // Type "Bearer" and access token "A" give "Bearer A", the form that IAMToken returns.
    std::string text = token.value.TokenType + " " + token.value.AccessToken;
    // Both tokens in one save of the host file.
    repo_->SetIAMTokens(text, token.value.RefreshToken);
    return {text, std::nullopt};
  }

 private:
  std::shared_ptr<core_config::ReadWriter> repo_;
  // Declared after repo_ because its constructor reads repo_->CFConfig(); members are initialised
  // in declaration order, so moving it above repo_ would dereference an empty pointer.
  cfConfigWrapper cf_;
  std::unique_ptr<configuration::PluginConfig> store_;
  std::string plugin_path_;
};

}  // namespace

int compareVersion(const std::string& left, const std::string& right) {
  std::vector<std::string> l = SplitDots(left), r = SplitDots(right);
  size_t n = std::max(l.size(), r.size());
  for (size_t i = 0; i < n; ++i) {
    int64_t a = VersionPart(l, i), b = VersionPart(r, i);
    if (a > b) return 1;
    if (a < b) return -1;
  }
  return 0;
}

std::unique_ptr<PluginContext> createPluginContext(const std::string& plugin_dir,
                                                   std::shared_ptr<core_config::ReadWriter> repository) {
  // Each context gets its own plug-in store on plugin_dir, and PluginConfig hands out that store
  // on every call.
  return std::make_unique<pluginContext>(std::move(repository), configuration::NewPluginConfig(plugin_dir), plugin_dir);
}

void ConfigurationErrorHandler(const std::string& message) {
  std::string line = "configuration error: " + message + "\n";
  size_t done = 0;
  // write may take fewer bytes than asked, so it is called again from where it stopped; a failed
  // or zero-length write gives up, and the exit still follows.
  while (done < line.size()) {
    ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // std::exit runs atexit handlers and static destructors, but not the destructors of objects on
  // the stack.
  std::exit(2);
}

std::unique_ptr<PluginContext> InitPluginContext(const std::string& plugin_name) {
  // Any configuration error the repository reports ends the process with status 2.
  auto repository = core_config::NewCoreConfig(
      [](const configuration::Error& error) { ConfigurationErrorHandler(error.message); });
  return createPluginContext(configuration::config_helpers::PluginDir(plugin_name), std::move(repository));
}

}  // namespace qi::sdk::plugin
