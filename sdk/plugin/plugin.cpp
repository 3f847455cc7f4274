/*
 * Builds the "major.minor.build" text of a version and the name-then-aliases lists of commands,
 * namespaces and plug-in metadata, each list through one helper that puts the name first and
 * appends any aliases in order.
 */
#include "sdk/plugin/plugin.h"

namespace qi::sdk::plugin {

std::string VersionType::String() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

namespace {

std::vector<std::string> NameThenAliases(const std::string& name,
                                         const std::optional<std::vector<std::string>>& aliases) {
  std::vector<std::string> out{name};
  if (aliases) out.insert(out.end(), aliases->begin(), aliases->end());
  return out;
}

}  // namespace

std::vector<std::string> Command::NameAndAliases() const {
  // Alias counts only when Aliases is absent or empty: Name "image", Alias "img" gives
  // {"image","img"}, but Aliases {"a","b"} gives {"image","a","b"}.
  if ((!Aliases || Aliases->empty()) && !Alias.empty()) return {Name, Alias};
  return NameThenAliases(Name, Aliases);
}

std::vector<std::string> Namespace::NameAndAliases() const { return NameThenAliases(Name, Aliases); }

std::vector<std::string> PluginMetadata::NameAndAliases() const { return NameThenAliases(Name, Aliases); }

}  // namespace qi::sdk::plugin
