// The host's settings passed through environment variables: each setting has
// an ordered list of names, current name first; the first non-empty wins.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qi::sdk::env {

// Where environment values come from. The process environment by default;
// tests give their own so they never change the process's environment.
using Source = std::function<std::optional<std::string>(const std::string& name)>;
Source ProcessSource();
// A source over a fixed map of names to values.
Source MapSource(std::vector<std::pair<std::string, std::string>> values);

class Env {
 public:
  explicit Env(std::vector<std::string> names) : names_(std::move(names)) {}
  const std::vector<std::string>& names() const { return names_; }
  // The first non-empty value of the list's names, or "".
  std::string Get() const;
  std::string Get(const Source& source) const;
  // Sets every name of the list to value; stops at the first failure.
  bool Set(const std::string& value) const;

 private:
  std::vector<std::string> names_;
};

extern const Env TraceEnv;
extern const Env ColorEnv;
extern const Env VersionCheckEnv;
extern const Env AnalyticsEnv;
extern const Env HTTPTimeoutEnv;
extern const Env APIKeyEnv;
extern const Env HomeEnv;
extern const Env ConfigHomeEnv;
extern const Env CLIEnv;
extern const Env PluginNamespaceEnv;

// A version of three parts whose text is "" for 0.0.0, else "major.minor.build".
struct VersionType {
  int64_t Major = 0;
  int64_t Minor = 0;
  int64_t Build = 0;
  std::string String() const;
};

// The SDK's own version: 0.3.0.
inline constexpr VersionType CurrentSDKVersion{0, 3, 0};

}  // namespace qi::sdk::env
