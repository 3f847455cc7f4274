// A small command-line application framework: an application of named
// commands, each with a usage line, description, category and options of four
// kinds (on/off, text, number, repeatable text); option parsing with options
// before or after the positional arguments; help output through a replaceable
// template and printer; and an error that carries an exit status.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/template.h"

namespace qi::platform::cli {

// An error. One with an exit status ends the process with that status as
// soon as an action returns it (its message, when not empty, goes to the
// error writer first); any other error is returned to the caller of Run.
struct Error {
  std::string message;
  std::optional<int> exit_code;
};
using MaybeError = std::optional<Error>;

inline Error NewError(std::string message) { return Error{std::move(message), std::nullopt}; }
inline Error NewExitError(std::string message, int exit_code) { return Error{std::move(message), exit_code}; }

enum class FlagKind { Bool, String, Float64, StringSlice };

struct Flag {
  FlagKind kind = FlagKind::Bool;
  std::string name;   // without dashes
  std::string usage;  // one-line help text
  std::string default_text;     // String options
  double default_number = 0;    // Float64 options
  bool hidden = false;

  bool TakesValue() const { return kind != FlagKind::Bool; }
  // The one-line help form: "--name value\tusage (default: ...)".
  std::string String() const;
};

Flag BoolFlag(std::string_view name, std::string usage);
Flag StringFlag(std::string_view name, std::string usage, std::string default_value = "");
Flag Float64Flag(std::string_view name, std::string usage, double default_value = 0);
Flag StringSliceFlag(std::string_view name, std::string usage);

class Context;
using ActionFunc = std::function<MaybeError(Context&)>;

struct Command {
  std::string name;
  std::vector<std::string> aliases;
  std::string category;
  std::string usage;        // the usage line
  std::string args_usage;   // explanation of the positional arguments
  std::string description;  // one-line description
  bool hidden = false;
  std::vector<Flag> flags;
  ActionFunc action;

  // name followed by the aliases
  std::vector<std::string> Names() const;
  bool HasName(std::string_view word) const;
  std::vector<const Flag*> VisibleFlags() const;
};

class App;

// What an action sees: its command, positional arguments and option values.
class Context {
 public:
  Context(const App& app, const Command& command) : app_(&app), command_(&command) {}

  const App& app() const { return *app_; }
  const Command& command() const { return *command_; }

  const std::vector<std::string>& Args() const { return args_; }
  size_t NArg() const { return args_.size(); }
  // The i-th positional argument, "" when there is none.
  std::string Arg(size_t i) const { return i < args_.size() ? args_[i] : ""; }

  // Whether the command declares the option.
  bool Declares(std::string_view name) const { return FindFlag(name) != nullptr; }

  // Option values: the given value when the option was given, else its
  // default. Each read is for one kind of option: Bool for on/off, String for
  // text, Float64 for number, StringSlice for repeatable text; IsSet for any
  // kind. Reading an option the command does not declare, or declares as
  // another kind, is a programming error, never a silent false, "" or 0: it
  // ends the process at once, naming the command and the option. Code that
  // serves commands with and without an option asks Declares first.
  bool Bool(std::string_view name) const;
  std::string String(std::string_view name) const;
  double Float64(std::string_view name) const;
  std::vector<std::string> StringSlice(std::string_view name) const;
  bool IsSet(std::string_view name) const;

  // Parses the command's arguments; a malformed list gives an error.
  MaybeError Parse(const std::vector<std::string>& args);
  bool help_requested() const { return help_requested_; }

 private:
  const Flag* FindFlag(std::string_view name) const;
  // The declared option of that name; ends the process when there is none
  // (or, given a kind, when the option is of another kind).
  const Flag& DeclaredFlag(std::string_view name) const;
  const Flag& DeclaredFlag(std::string_view name, FlagKind kind) const;

  const App* app_;
  const Command* command_;
  std::vector<std::string> args_;
  std::map<std::string, std::vector<std::string>, std::less<>> values_;
  bool help_requested_ = false;
};

// Prints help: renders templ with data and writes the result to out.
using HelpPrinterFunc = std::function<void(std::ostream& out, const std::string& templ, const TemplateValue& data)>;

// The default help printer: renders the template and aligns tab-separated
// columns with blanks (at least two between columns).
void DefaultHelpPrinter(std::ostream& out, const std::string& templ, const TemplateValue& data);

// Process-wide help settings; replace them before running an application.
extern std::string AppHelpTemplate;
extern std::string CommandHelpTemplate;

// The texts the framework shows (help headings, the help command's and
// options' descriptions, parse errors) are looked up by their English text;
// values fill the "{{.Name}}" placeholders of the text looked up. Without a
// translation the English text is filled.
using TextValues = std::map<std::string, std::string>;
using Translation = std::function<std::string(std::string_view id, const TextValues& values)>;

// The application help template with its headings and usage line looked up
// through text.
std::string AppHelpTemplateWith(const std::function<std::string(std::string_view id)>& text);
extern HelpPrinterFunc HelpPrinter;

// Ends the process for an error that carries an exit status; tests replace it.
extern std::function<void(int)> OsExiter;

// Prints the message of an error with an exit status to err and calls
// OsExiter with the status; does nothing for other errors.
void HandleExitCoder(const MaybeError& error, std::ostream& err);

class App {
 public:
  std::string name;
  std::string usage;
  std::string version;
  std::vector<Command> commands;
  std::ostream* writer;
  std::ostream* err_writer;
  Translation translation;

  App();

  // The text of id in the application's language, its placeholders filled.
  std::string Text(std::string_view id, const TextValues& values = {}) const;

  // Runs the application: args[0] is the program name, args[1] the command
  // word, the rest the command's options and arguments. With no command word,
  // "--help" or "help" it prints the application's help; "help COMMAND" and
  // "COMMAND --help" print the command's help; "--version" the version.
  MaybeError Run(const std::vector<std::string>& args);

  const Command* FindCommand(std::string_view word) const;
  void ShowAppHelp() const;
  void ShowCommandHelp(const Command& command) const;

  TemplateValue HelpData() const;
  static TemplateValue CommandHelpData(const Command& command);
};

}  // namespace qi::platform::cli
