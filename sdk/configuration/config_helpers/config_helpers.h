// Where the host keeps its configuration: the configuration directory, the
// host's two configuration files and the plug-ins' own directories.
//
// Every function reads the environment (through source) and the file system
// at the moment of the call; nothing is cached.
#pragma once

#include <string>
#include <string_view>

#include "sdk/env/env.h"

namespace qi::sdk::configuration::config_helpers {

// Lexically cleaned path: repeated separators, "." elements and ".." after a
// named element are removed; ".." at the root is dropped. "" gives ".".
std::string CleanPath(std::string_view path);
// The non-empty elements joined with "/" and cleaned; "" when all are empty.
std::string JoinPath(std::string_view a, std::string_view b);

// The user's home directory on this platform: HOME, possibly "".
std::string UserHomeDir(const env::Source& source = env::ProcessSource());

// VIDIZODE_CONFIG_HOME as it is when set; else ".vidizode" in the home
// directory when such an entry exists; else ".corvane" in the home directory.
// The home directory is VIDIZODE_HOME, then CORVANE_HOME, else UserHomeDir().
std::string ConfigDir(const env::Source& source = env::ProcessSource());
// The host record: ConfigDir()/config.json.
std::string ConfigFilePath(const env::Source& source = env::ProcessSource());
// ConfigDir()/plugins.
std::string PluginRepoDir(const env::Source& source = env::ProcessSource());
// PluginRepoDir()/name.
std::string PluginDir(std::string_view name, const env::Source& source = env::ProcessSource());
// The Cloud Foundry home: the configuration directory itself.
std::string CFHome(const env::Source& source = env::ProcessSource());
// CFHome()/.cf.
std::string CFConfigDir(const env::Source& source = env::ProcessSource());
// CFConfigDir()/config.json.
std::string CFConfigFilePath(const env::Source& source = env::ProcessSource());

}  // namespace qi::sdk::configuration::config_helpers
