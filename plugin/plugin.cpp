#include "plugin/plugin.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/cli/cli.h"
#include "plugin/metadata/metadata.h"
#include "plugin/version.h"

namespace qi::plugin {

std::string PluginVersion;

namespace {

SemVer ParsedPluginVersion() {
  auto v = ParseSemVer(PluginVersion);
  if (!v) {
    std::fprintf(stderr, "plugin version '%s' is not a valid semver\n", PluginVersion.c_str());
    std::exit(1);
  }
  return *v;
}

}  // namespace

sdk::plugin::PluginMetadata QueltZazoCliPlugin::GetMetadata() {
  SemVer version = ParsedPluginVersion();
  sdk::plugin::PluginMetadata m;
  m.Name = "quelt-iaas";
  m.Version = {static_cast<int64_t>(version.Major), static_cast<int64_t>(version.Minor),
               static_cast<int64_t>(version.Patch)};
  m.MinCliVersion = {0, 0, 1};
  m.Namespaces = std::vector<sdk::plugin::Namespace>{metadata::PluginNamespace};
  m.Commands = metadata::getPluginCommands(metadata::SortedCommands);
  return m;
}

void QueltZazoCliPlugin::Run(sdk::plugin::PluginContext& /*context*/, const std::vector<std::string>& args) {
  platform::cli::CommandHelpTemplate = metadata::PluginHelpTemplate;
  platform::cli::App app;
  app.name = "vidizode quelt-iaas";
  app.version = ParsedPluginVersion().String();
  for (const auto& entry : metadata::SortedCommands) {
    platform::cli::Command c;
    c.name = entry.name;
    c.usage = entry.usage;
    c.description = entry.description;
    c.category = entry.category;
    c.flags = entry.flags;
    app.commands.push_back(std::move(c));
  }
  std::vector<std::string> app_args{"quelt-iaas"};
  app_args.insert(app_args.end(), args.begin(), args.end());
  if (auto err = app.Run(app_args)) {
    std::cout.flush();
    std::cerr << "FAILED\n" << err->message << "\n";
    std::exit(1);
  }
}

}  // namespace qi::plugin
