// The plug-in's start: one process answers the host's metadata request or
// runs one command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/plugin/plugin.h"

namespace qi::sdk::plugin {

// True for exactly the one argument "SendMetadata" (case matters).
bool IsMetadataRequest(const std::vector<std::string>& args);

// The metadata answer: the plug-in's metadata with the SDK's own version
// stamped in, as compact JSON. nullopt (and the reason) when it cannot be
// encoded.
std::optional<std::string> MetadataAnswer(Plugin& plugin, std::string* error = nullptr);

// The metadata record as compact JSON with "<", ">" and "&" escaped; absent
// lists are null, empty ones [].
std::optional<std::string> EncodeMetadata(const PluginMetadata& metadata);

// Creates the context of a command run for the plug-in of that name.
std::unique_ptr<PluginContext> InitPluginContext(const std::string& plugin_name);

// Answers the metadata request (writes the answer to standard output and
// returns), or runs a command: builds the context for the plug-in's name and
// calls the plug-in's Run with it and all arguments.
void StartWithArgs(Plugin& plugin, const std::vector<std::string>& args);

// StartWithArgs with the process's arguments less the program path.
void Start(Plugin& plugin, int argc, char** argv);

}  // namespace qi::sdk::plugin
