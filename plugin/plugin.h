// The plug-in object the SDK's start function drives.
#pragma once

#include <string>
#include <vector>

#include "sdk/plugin/plugin.h"

namespace qi::plugin {

// The plug-in's version text; main sets it before anything reads it. It must
// be a semantic version.
extern std::string PluginVersion;

class QueltZazoCliPlugin : public sdk::plugin::Plugin {
 public:
  // The plug-in's description, from the command table (metadata::Init must
  // have run). Stops the process when PluginVersion is not a semantic version.
  sdk::plugin::PluginMetadata GetMetadata() override;

  // Runs one command. For now it only runs the command-line application's
  // parsing and help over the command table; the terminal UI, tracing and the
  // command actions are wired in here as they arrive.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;
};

}  // namespace qi::plugin
