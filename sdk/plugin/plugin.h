// The plug-in side of the host contract: the records a plug-in describes
// itself with, the interface every plug-in object implements, and the start
// function that answers the host's metadata request or runs a command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/plugin/context.h"

namespace qi::sdk::plugin {

// A version of three parts; its text is "major.minor.build", zeros included.
struct VersionType {
  int64_t Major = 0;
  int64_t Minor = 0;
  int64_t Build = 0;
  std::string String() const;
};

// The stage of a namespace or command; empty for none.
using Stage = std::string;

// One command-line option of a command.
struct Flag {
  std::string Name;  // without leading dashes
  std::string Description;
  bool HasValue = false;
  bool Hidden = false;
};

struct Command {
  std::string Namespace;
  std::string Name;
  std::string Alias;
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  std::string Usage;
  std::optional<std::vector<Flag>> Flags;
  bool Hidden = false;
  plugin::Stage Stage;

  // Name, then Aliases; when Aliases is absent or empty, Name then Alias
  // (when Alias is not empty).
  std::vector<std::string> NameAndAliases() const;
};

struct Namespace {
  std::string ParentName;
  std::string Name;
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  plugin::Stage Stage;

  std::vector<std::string> NameAndAliases() const;
};

struct PluginMetadata {
  std::string Name;
  std::optional<std::vector<std::string>> Aliases;
  VersionType Version;
  VersionType MinCliVersion;
  std::optional<std::vector<Namespace>> Namespaces;
  std::optional<std::vector<Command>> Commands;
  VersionType SDKVersion;  // stamped by the start function
  bool DelegateBashCompletion = false;

  std::vector<std::string> NameAndAliases() const;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  // The plug-in's self-description; called once per process.
  virtual PluginMetadata GetMetadata() = 0;
  // Runs one command with the host's arguments (command name first).
  virtual void Run(PluginContext& context, const std::vector<std::string>& args) = 0;
};

}  // namespace qi::sdk::plugin
