/*
 * Computes where the host keeps its configuration, from environment values read through an
 * env::Source at each call. ConfigDir chooses the directory, and every other path function joins a
 * fixed name under it with JoinPath, so each call reads the environment again and checks the file
 * system for ".vidizode". CleanPath does lexical cleaning only; it never touches the disk.
 */
#include "sdk/configuration/config_helpers/config_helpers.h"

#include <vector>

#include "sdk/common/file_helpers/file_helpers.h"

namespace qi::sdk::configuration::config_helpers {

// Worked example: for "a/../../b", the first ".." pops "a". The second ".." finds nothing to pop
// and, the path not being rooted, is kept. The result is "../b".
std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path.front() == '/';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." cancels only a named element; a kept ".." is never cancelled by a later one.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);
      }
      continue;
    }
    parts.push_back(part);
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += '/';
    out.append(parts[k]);
  }
  // out is empty only for an unrooted path that cancelled down to nothing, such as "a/b/../..".
  return out.empty() ? "." : out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
  // An empty side is not joined, so ("", "x") gives "x" and not "/x".
  if (a.empty() && b.empty()) return "";
  if (a.empty()) return CleanPath(b);
  if (b.empty()) return CleanPath(a);
  std::string joined(a);
  joined += '/';
  joined.append(b);
  return CleanPath(joined);
}

std::string UserHomeDir(const env::Source& source) {
  auto home = source("HOME");
  return home ? *home : "";
}

namespace {

std::string HomeDir(const env::Source& source) {
  std::string home = env::HomeEnv.Get(source);
  // An empty HomeEnv value falls back to HOME, which may itself be "", leaving the config paths
  // relative.
  return home.empty() ? UserHomeDir(source) : home;
}

}  // namespace

std::string ConfigDir(const env::Source& source) {
  std::string configured = env::ConfigHomeEnv.Get(source);
  // A configured directory is returned exactly as set, neither cleaned nor checked for existence.
  if (!configured.empty()) return configured;
  std::string home = HomeDir(source);
  std::string current = JoinPath(home, ".vidizode");
  // Any entry named ".vidizode" counts, whatever its type; ".corvane" is returned without any
  // existence check.
  if (common::file_helpers::FileExists(current)) return current;
  return JoinPath(home, ".corvane");
}

std::string ConfigFilePath(const env::Source& source) { return JoinPath(ConfigDir(source), "config.json"); }

std::string PluginRepoDir(const env::Source& source) { return JoinPath(ConfigDir(source), "plugins"); }

std::string PluginDir(std::string_view name, const env::Source& source) {
  return JoinPath(PluginRepoDir(source), name);
}

std::string CFHome(const env::Source& source) { return ConfigDir(source); }

std::string CFConfigDir(const env::Source& source) { return JoinPath(CFHome(source), ".cf"); }

std::string CFConfigFilePath(const env::Source& source) { return JoinPath(CFConfigDir(source), "config.json"); }

}  // namespace qi::sdk::configuration::config_helpers
