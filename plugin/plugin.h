// The plug-in object the SDK's start function drives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/version.h"
#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin {

// The plug-in's version text; main sets it before anything reads it. It must
// be a semantic version.
extern std::string PluginVersion;

class QueltZazoCliPlugin : public sdk::plugin::Plugin {
 public:
  // The plug-in's description, from the command table (metadata::Init must
  // have run). Stops the process when PluginVersion is not a semantic version.
  sdk::plugin::PluginMetadata GetMetadata() override;

  // "quelt-iaas", without building the command table's records.
  std::string Name() override;

  // Runs one command: the terminal UI, tracing and help output, then the
  // command-line application over the host's arguments. Ends the process
  // with status 1 when the application reports an error.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

  // The terminal UI of the run; Run makes the standard one when none is set.
  std::unique_ptr<sdk::terminal::UI> ui;
};

// PluginVersion parsed; stops the process when it is not a semantic version.
SemVer ParsedPluginVersion();

// Installs the process-wide trace logger: the trace environment variables
// first, else the context's trace setting.
void initTrace(sdk::plugin::PluginContext& context);

// Installs the command help template and a help printer that replaces
// "${COMMAND_NAME}" with the host's command name in every help output.
void initCustomizedHelp(sdk::plugin::PluginContext& context);

}  // namespace qi::plugin
