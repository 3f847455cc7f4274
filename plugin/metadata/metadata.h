// The plug-in's command table and the metadata derived from it.
//
// Each command family declares its own commands (plugin/commands/*/): a row
// of the table and what the command runs. Init gathers them once per
// process: every description, argument explanation and option text goes
// through the translate function then and is kept; usage lines are not
// translated.
#pragma once

#include <string>
#include <vector>

#include "plugin/commands/shared/declare.h"
#include "sdk/plugin/plugin.h"

namespace qi::plugin::metadata {

using commands::shared::Declaration;

// Fills PluginNamespace, PluginHelpTemplate and, last, SortedCommands. Call
// once at start-up.
void Init();

// A new list of the declarations of every family, joined in family order
// (services, images, keys, instances, networks, storage types, volumes,
// hosts, regions) and sorted by name (byte order).
std::vector<Declaration> getCommands();

// The host's command records for a list of declarations.
std::vector<sdk::plugin::Command> getPluginCommands(const std::vector<Declaration>& commands);

// The sorted command table; filled by Init.
extern std::vector<Declaration> SortedCommands;
// The plug-in's one namespace, "qi"; filled by Init.
extern sdk::plugin::Namespace PluginNamespace;
// The command help template with translated headings; filled by Init.
extern std::string PluginHelpTemplate;

}  // namespace qi::plugin::metadata
