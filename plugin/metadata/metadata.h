// The plug-in's command table and the metadata derived from it.
//
// Init fills the table once per process, after the locale is chosen: every
// description, argument explanation and option text goes through the
// translate function then and is kept; usage lines are not translated.
#pragma once

#include <string>
#include <vector>

#include "platform/cli/cli.h"
#include "sdk/plugin/plugin.h"

namespace qi::plugin::metadata {

// Fills the family tables, PluginNamespace, PluginHelpTemplate and, last,
// SortedCommands. Call once at start-up, after the locale is set.
void Init();

// The usage-line prefix "${COMMAND_NAME} qi ".
std::string cliprefix();

// A new list of all table entries, joined in family order and sorted by name
// (byte order).
std::vector<platform::cli::Command> getCommands();

// The host's command records for a list of table entries.
std::vector<sdk::plugin::Command> getPluginCommands(const std::vector<platform::cli::Command>& commands);

// The sorted command table; filled by Init.
extern std::vector<platform::cli::Command> SortedCommands;
// The plug-in's one namespace, "qi"; filled by Init.
extern sdk::plugin::Namespace PluginNamespace;
// The command help template with translated headings; filled by Init.
extern std::string PluginHelpTemplate;

}  // namespace qi::plugin::metadata
