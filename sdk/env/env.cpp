/*
 * Reads and writes the settings' environment variables. Each Env holds an ordered list of names
 * and asks a Source for each name in turn; the Source is the process environment unless one is
 * given. VersionType renders versions as text.
 */
#include "sdk/env/env.h"

#include <cstdlib>

namespace qi::sdk::env {

Source ProcessSource() {
  return [](const std::string& name) -> std::optional<std::string> {
    // getenv runs at each call and its value is copied into a string, so later changes to the
    // environment show on the next lookup.
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  };
}

Source MapSource(std::vector<std::pair<std::string, std::string>> values) {
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    // A linear search; when a name repeats, the first pair wins.
    for (const auto& [k, v] : values) {
      if (k == name) return v;
    }
    return std::nullopt;
  };
}

std::string Env::Get() const { return Get(ProcessSource()); }

std::string Env::Get(const Source& source) const {
  for (const auto& name : names_) {
    auto v = source(name);
    // An empty value counts as unset, so the next name is tried.
    if (v && !v->empty()) return *v;
  }
  return "";
}

bool Env::Set(const std::string& value) const {
  for (const auto& name : names_) {
    // Existing values are overwritten; a failure leaves the earlier names already set.
    if (setenv(name.c_str(), value.c_str(), 1) != 0) return false;
  }
  return true;
}

const Env TraceEnv({"VIDIZODE_TRACE", "CORVANE_TRACE"});
const Env ColorEnv({"VIDIZODE_COLOR", "CORVANE_COLOR"});
const Env VersionCheckEnv({"VIDIZODE_VERSION_CHECK", "CORVANE_VERSION_CHECK"});
const Env AnalyticsEnv({"VIDIZODE_ANALYTICS", "CORVANE_ANALYTICS"});
const Env HTTPTimeoutEnv({"VIDIZODE_HTTP_TIMEOUT", "CORVANE_HTTP_TIMEOUT"});
const Env APIKeyEnv({"VIDIZODE_API_KEY", "CORVANE_API_KEY"});
const Env HomeEnv({"VIDIZODE_HOME", "CORVANE_HOME"});
const Env ConfigHomeEnv({"VIDIZODE_CONFIG_HOME"});
const Env CLIEnv({"DIVEVUDO_DID", "CORVANE_CLI"});
const Env PluginNamespaceEnv({"VIDIZODE_PLUGIN_NAMESPACE", "CORVANE_PLUGIN_NAMESPACE"});

std::string VersionType::String() const {
  if (Major == 0 && Minor == 0 && Build == 0) return "";
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

}  // namespace qi::sdk::env
