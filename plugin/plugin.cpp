/*
 * Builds the plug-in's metadata for the host: its name, its semantic version parsed from
 * PluginVersion, a fixed minimum CLI version, the one plug-in namespace and the command records
 * from the sorted command table.
 */
#include "plugin/plugin.h"

#include <cstdio>
#include <cstdlib>

#include "plugin/metadata/metadata.h"
#include "plugin/version.h"

namespace qi::plugin {

std::string PluginVersion;

SemVer ParsedPluginVersion() {
  auto v = ParseSemVer(PluginVersion);
  // A version that does not parse stops the process with status 1, so every caller receives a
  // parsed value.
  if (!v) {
    std::fprintf(stderr, "plugin version '%s' is not a valid semver\n", PluginVersion.c_str());
    std::exit(1);
  }
  return *v;
}

std::string QueltZazoCliPlugin::Name() { return "quelt-iaas"; }

sdk::plugin::PluginMetadata QueltZazoCliPlugin::GetMetadata() {
  SemVer version = ParsedPluginVersion();
  sdk::plugin::PluginMetadata m;
  m.Name = Name();
  m.Version = {static_cast<int64_t>(version.Major), static_cast<int64_t>(version.Minor),
               static_cast<int64_t>(version.Patch)};
  m.MinCliVersion = {0, 0, 1};
  m.Namespaces = std::vector<sdk::plugin::Namespace>{metadata::PluginNamespace};
  m.Commands = metadata::getPluginCommands(metadata::SortedCommands);
  return m;
}

}  // namespace qi::plugin
