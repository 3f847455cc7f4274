// The plug-in side of the host contract: the records a plug-in describes
// itself with, the interface every plug-in object implements, and the start
// function that answers the host's metadata request or runs a command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/model/model.h"
#include "sdk/plugin/context.h"

namespace qi::sdk::plugin {

// A version of three parts; its text is "major.minor.build", zeros included.
struct VersionType {
  using Self = VersionType;
  int64_t Major = 0;
  int64_t Minor = 0;
  int64_t Build = 0;
  std::string String() const;

  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(Major, "Major", kAlways),
        QI_FIELD(Minor, "Minor", kAlways),
        QI_FIELD(Build, "Build", kAlways),
    };
  }
};

// The stage of a namespace or command; empty for none.
using Stage = std::string;

// One command-line option of a command.
struct Flag {
  using Self = Flag;
  std::string Name;  // without leading dashes
  std::string Description;
  bool HasValue = false;
  bool Hidden = false;

  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(Description, "Description", kAlways),
        QI_FIELD(HasValue, "HasValue", kAlways),
        QI_FIELD(Hidden, "Hidden", kAlways),
    };
  }
};

struct Command {
  using Self = Command;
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

  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(Namespace, "Namespace", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(Alias, "Alias", kAlways),
        QI_FIELD(Aliases, "Aliases", kAlways),
        QI_FIELD(Description, "Description", kAlways),
        QI_FIELD(Usage, "Usage", kAlways),
        QI_FIELD(Flags, "Flags", kAlways),
        QI_FIELD(Hidden, "Hidden", kAlways),
        QI_FIELD(Stage, "Stage", kAlways),
    };
  }
};

struct Namespace {
  using Self = Namespace;
  std::string ParentName;
  std::string Name;
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  plugin::Stage Stage;

  std::vector<std::string> NameAndAliases() const;

  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(ParentName, "ParentName", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(Aliases, "Aliases", kAlways),
        QI_FIELD(Description, "Description", kAlways),
        QI_FIELD(Stage, "Stage", kAlways),
    };
  }
};

struct PluginMetadata {
  using Self = PluginMetadata;
  std::string Name;
  std::optional<std::vector<std::string>> Aliases;
  VersionType Version;
  VersionType MinCliVersion;
  std::optional<std::vector<Namespace>> Namespaces;
  std::optional<std::vector<Command>> Commands;
  VersionType SDKVersion;  // stamped by the start function
  bool DelegateBashCompletion = false;

  std::vector<std::string> NameAndAliases() const;

  // The metadata answer's form: every member always written, in this order.
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(Aliases, "Aliases", kAlways),
        QI_FIELD(Version, "Version", kAlways),
        QI_FIELD(MinCliVersion, "MinCliVersion", kAlways),
        QI_FIELD(Namespaces, "Namespaces", kAlways),
        QI_FIELD(Commands, "Commands", kAlways),
        QI_FIELD(SDKVersion, "SDKVersion", kAlways),
        QI_FIELD(DelegateBashCompletion, "DelegateBashCompletion", kAlways),
    };
  }
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  // The plug-in's self-description; called once per process.
  virtual PluginMetadata GetMetadata() = 0;
  // The plug-in's name (that of its metadata), which a command run needs
  // without the rest of the metadata.
  virtual std::string Name() { return GetMetadata().Name; }
  // Runs one command with the host's arguments (command name first).
  virtual void Run(PluginContext& context, const std::vector<std::string>& args) = 0;
};

}  // namespace qi::sdk::plugin
