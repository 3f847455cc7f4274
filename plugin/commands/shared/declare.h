// How a family declares its commands: each command's row of the command
// table (name, alias, category, usage line, argument explanation,
// description, hidden mark, options) written beside what the command runs.
// The command table (plugin/metadata) gathers the declarations of every
// family; the application (plugin/commands/app.h) runs the action of the
// command named, on the run's record, once the checks every command passes
// have passed.
//
// An option's name is written once, as a constant that the row declaring it
// and the reads of its value share (kJSON, kLong here; a family's own in its
// file). Reading an option a command does not declare stops the process
// (platform/cli), so a misspelt name cannot pass unnoticed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/common/common.h"

namespace qi::plugin::commands::shared {

namespace cli = platform::cli;

// The record of terminal UI, plug-in context and API client that every
// family is.
using Command = common::UIWithContextAndClient;

// What a command does once the checks have passed, on the run's record.
using Action = std::function<cli::MaybeError(Command& cmd, cli::Context& run)>;

// The checks a command passes before its action runs
// (commands::PreChecktRequirement). Every command needs a user logged in with
// an account, on the public cloud.
enum class Checks {
  // And a targeted service instance of that account (or of the customer
  // account): the commands that work on the targeted service instance.
  LoginAndTarget,
  // Nothing more: the commands that list and target service instances.
  Login,
};

// One command: its row of the command table (whose own action stays empty),
// its action and the checks before it.
struct Declaration {
  cli::Command row;
  Action action;
  Checks checks = Checks::LoginAndTarget;
};

// A row as a family writes it: texts already translated, the usage line
// without the prefix every usage line has, the checks before the command.
struct Row {
  std::string name{};
  std::string alias{};
  std::string category{};
  std::string usage{};        // after cliprefix(); not translated
  std::string args_usage{};   // explanation of the positional arguments
  std::string description{};
  bool hidden = false;
  std::vector<cli::Flag> flags{};
  Checks checks = Checks::LoginAndTarget;
};

// "${COMMAND_NAME} qi ": the start of every usage line; the host puts its
// own command name in place of the placeholder.
std::string cliprefix();

// The declaration of a command whose action is a function of the record.
Declaration Declare(Row row, Action action);

// The declaration of a command that runs method on a Family record made of
// the run's record.
template <class Family>
Declaration Declare(Row row, cli::MaybeError (Family::*method)(cli::Context&)) {
  return Declare(std::move(row), [method](Command& cmd, cli::Context& run) {
    Family family(cmd);
    return (family.*method)(run);
  });
}

// The options the shared runners ask for, of the commands that have them:
// --json (the answer as JSON) and --long (each listed item's details).
inline constexpr std::string_view kJSON = "json";
inline constexpr std::string_view kLong = "long";

// The --json option: "Format output in JSON".
cli::Flag JSONFlag();
// The --long option with its (translated) usage.
cli::Flag LongFlag(std::string usage);

}  // namespace qi::plugin::commands::shared
