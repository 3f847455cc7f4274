/*
 * Implements the command-line framework declared in cli.h: option constructors and help lines,
 * parsing a command's arguments into a Context, typed option reads, and App::Run. Typed reads
 * abort on an undeclared name or a mismatched kind. Run first handles application options before
 * the command word and finds the command. A fresh Context then parses the rest, and the action
 * runs only when parsing succeeded, help was not asked for and an action exists. Help goes through
 * the process-wide templates and HelpPrinter, with data from HelpData and CommandHelpData.
 * Framework texts go through App::Text so a translation can replace them.
 */
#include "platform/cli/cli.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/cli/tabwriter.h"
#include "platform/fmt/fmt.h"
#include "platform/i18n/i18n.h"

namespace qi::platform::cli {

// Headings and the usage phrase pass through text while the template placeholders stay as they
// are; the "\t" between a command's names and description becomes a column break for the aligning
// printer.
std::string AppHelpTemplateWith(const std::function<std::string(std::string_view id)>& text) {
  return text("NAME:") +
         "\n"
         "   {{.Name}}{{with .Usage}} - {{.}}{{end}}\n"
         "\n" +
         text("USAGE:") + "\n   {{.Name}} " + text("[global options] command [command options] [arguments...]") +
         "\n"
         "{{with .Version}}\n" +
         text("VERSION:") +
         "\n"
         "   {{.}}\n"
         "{{end}}\n" +
         text("COMMANDS:") +
         "{{range .Categories}}{{with .Name}}\n\n   {{.}}:{{end}}{{range .Commands}}\n"
         "     {{.Names}}{{\"\\t\"}}{{.Description}}{{end}}{{end}}\n"
         "\n" +
         text("GLOBAL OPTIONS:") +
         "\n"
         "{{range .VisibleFlags}}   {{.}}\n{{end}}";
}

// The identity lookup keeps each heading as its English id.
std::string AppHelpTemplate = AppHelpTemplateWith([](std::string_view id) { return std::string(id); });

std::string CommandHelpTemplate =
    "NAME:\n"
    "   {{.Name}}{{with .Aliases}}{{range .}}, {{.}}{{end}}{{end}} - {{.Description}}\n"
    "\n"
    "USAGE:\n"
    "   {{.Usage}}{{with .ArgsUsage}}{{.}}{{end}}\n"
    "{{with .VisibleFlags}}\n"
    "OPTIONS:\n"
    "{{range .}}   {{.}}\n{{end}}{{end}}";

HelpPrinterFunc HelpPrinter = DefaultHelpPrinter;

std::function<void(int)> OsExiter = [](int code) { std::exit(code); };

void DefaultHelpPrinter(std::ostream& out, const std::string& templ, const TemplateValue& data) {
  std::string error;
  auto text = RenderTemplate(templ, data, &error);
  if (!text) {
    // Only a faulty built-in template gets here.
    std::cerr << "help template: " << error << "\n";
    return;
  }
  // The rendered text has tab-separated columns (option forms, command names) that become
  // blank-padded columns here.
  out << AlignColumns(*text, 1, 2);
  out.flush();
}

void HandleExitCoder(const MaybeError& error, std::ostream& err) {
  // Errors without an exit status are left to Run's caller; nothing is printed for them.
  if (!error || !error->exit_code) return;
  if (!error->message.empty()) {
    err << error->message;
    // A newline is added only when missing, so "it broke" prints as "it broke\n"; an empty message
    // prints nothing.
    if (error->message.back() != '\n') err << '\n';
    err.flush();
  }
  // When OsExiter is replaced and returns, control comes back here and Run goes on to return the
  // error.
  OsExiter(*error->exit_code);
}

// ---- options ----

std::string Flag::String() const {
  // One-letter names take one dash, longer ones two: "-h", "--json".
  std::string out = name.size() == 1 ? "-" : "--";
  out += name;
  if (TakesValue()) out += " value";
  out += '\t';
  out += usage;
  // Number options always show their default, even 0 as "(default: 0)"; text options show it
  // quoted only when not empty; the other kinds never show one.
  if (kind == FlagKind::Float64) {
    out += " (default: " + fmt::FormatFloatV(default_number) + ")";
  } else if (kind == FlagKind::String && !default_text.empty()) {
    out += " (default: " + fmt::Quote(default_text) + ")";
  }
  return out;
}

Flag BoolFlag(std::string_view name, std::string usage) {
  Flag f;
  f.kind = FlagKind::Bool;
  f.name = name;
  f.usage = std::move(usage);
  return f;
}

Flag StringFlag(std::string_view name, std::string usage, std::string default_value) {
  // Each non-Bool constructor starts from BoolFlag's name and usage, then sets its own kind and
  // default.
  Flag f = BoolFlag(name, std::move(usage));
  f.kind = FlagKind::String;
  f.default_text = std::move(default_value);
  return f;
}

Flag Float64Flag(std::string_view name, std::string usage, double default_value) {
  Flag f = BoolFlag(name, std::move(usage));
  f.kind = FlagKind::Float64;
  f.default_number = default_value;
  return f;
}

Flag StringSliceFlag(std::string_view name, std::string usage) {
  Flag f = BoolFlag(name, std::move(usage));
  f.kind = FlagKind::StringSlice;
  return f;
}

// ---- commands ----

std::vector<std::string> Command::Names() const {
  std::vector<std::string> names{name};
  names.insert(names.end(), aliases.begin(), aliases.end());
  return names;
}

bool Command::HasName(std::string_view word) const {
  if (word == name) return true;
  return std::find(aliases.begin(), aliases.end(), word) != aliases.end();
}

std::vector<const Flag*> Command::VisibleFlags() const {
  std::vector<const Flag*> out;
  for (const auto& f : flags) {
    // The pointers point into flags and stay valid only while that vector is unchanged.
    if (!f.hidden) out.push_back(&f);
  }
  return out;
}

// ---- parsing ----

namespace {

std::optional<bool> ParseBool(std::string_view s) {
  // Only these twelve spellings count; "yes", "" and the like are neither true nor false.
  static constexpr std::string_view yes[] = {"1", "t", "T", "true", "TRUE", "True"};
  static constexpr std::string_view no[] = {"0", "f", "F", "false", "FALSE", "False"};
  for (auto y : yes) {
    if (s == y) return true;
  }
  for (auto n : no) {
    if (s == n) return false;
  }
  return std::nullopt;
}

std::optional<double> ParseNumber(std::string_view s) {
  std::string_view body = s;
  bool negative = false;
  // std::from_chars takes no leading '+', so one sign is stripped here and applied afterwards; a
  // second sign, as in "--5", is refused.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  // The whole text must be consumed: "1.5x" stops early and fails, "" fails, "1e3" gives 1000.
  if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
  return negative ? -v : v;
}

std::string Dashed(std::string_view name) { return (name.size() == 1 ? "-" : "--") + std::string(name); }

const char* KindName(FlagKind kind) {
  switch (kind) {
    case FlagKind::Bool: return "an on/off option";
    case FlagKind::String: return "a text option";
    case FlagKind::Float64: return "a number option";
    case FlagKind::StringSlice: return "a repeatable text option";
  }
  return "an option";
}

}  // namespace

const Flag* Context::FindFlag(std::string_view name) const {
  for (const auto& f : command_->flags) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const Flag& Context::DeclaredFlag(std::string_view name) const {
  const Flag* f = FindFlag(name);
  if (f == nullptr) {
    // The message names the command and the dashed option so a misspelt read can be found from
    // stderr; abort never returns.
    std::fprintf(stderr, "programming error: command %s reads option %s, which it does not declare\n",
                 command_->name.c_str(), Dashed(name).c_str());
    std::abort();
  }
  return *f;
}

const Flag& Context::DeclaredFlag(std::string_view name, FlagKind kind) const {
  const Flag& f = DeclaredFlag(name);
  if (f.kind != kind) {
    std::fprintf(stderr, "programming error: command %s reads option %s as %s, but declares it as %s\n",
                 command_->name.c_str(), Dashed(name).c_str(), KindName(kind), KindName(f.kind));
    std::abort();
  }
  return f;
}

MaybeError Context::Parse(const std::vector<std::string>& args) {
  // Clears what an earlier Parse on this Context left.
  args_.clear();
  values_.clear();
  help_requested_ = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--" ends option parsing: every later argument is positional, even "--json" or "-x".
    if (arg == "--") {
      args_.insert(args_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // A lone "-" and words without a leading dash are positional, so options may come before,
    // between or after arguments.
    if (arg.size() < 2 || arg[0] != '-') {
      args_.push_back(arg);
      continue;
    }
    std::string_view body = arg;
    // One or two dashes are accepted for any name: "-image" and "--image" are the same option.
    body.remove_prefix(body[1] == '-' ? 2 : 1);
    // "---json" leaves "-json" and "--=x" leaves "=x"; both are refused.
    if (body.empty() || body[0] == '-' || body[0] == '=') {
      return NewError(app_->Text("bad option syntax: {{.Option}}", {{"Option", arg}}));
    }
    std::optional<std::string> value;
    // Only the first '=' splits: "--image=a=b" gives "a=b", and "--image=" gives an empty value.
    size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
      value = std::string(body.substr(eq + 1));
      body = body.substr(0, eq);
    }
    const Flag* flag = FindFlag(body);
    if (flag == nullptr) {
      // help and h are recognised only when the command declares no option of that name; they set
      // help_requested_ instead of failing.
      if (body == "help" || body == "h") {
        help_requested_ = true;
        continue;
      }
      return NewError(app_->Text("option provided but not defined: {{.Option}}", {{"Option", Dashed(body)}}));
    }
    // An on/off option never takes the next argument, so "--json vm1" leaves vm1 positional; an
    // "=value" must pass ParseBool.
    if (flag->kind == FlagKind::Bool) {
      if (value && !ParseBool(*value)) {
        return NewError(app_->Text("invalid boolean value \"{{.Value}}\" for option {{.Option}}",
                                   {{"Value", *value}, {"Option", Dashed(body)}}));
      }
      // A bare on/off option is stored as "true"; values are keyed by the declared name, the key
      // the reads use.
      values_[flag->name].push_back(value ? *value : "true");
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        return NewError(app_->Text("option needs an argument: {{.Option}}", {{"Option", Dashed(body)}}));
      }
      // The next argument is taken whatever it looks like: "--image --json" gives image the value
      // "--json".
      value = args[++i];
    }
    // Numbers are checked here, so a bad one fails before any action runs.
    if (flag->kind == FlagKind::Float64 && !ParseNumber(*value)) {
      return NewError(app_->Text("invalid value \"{{.Value}}\" for option {{.Option}}: not a number",
                                 {{"Value", *value}, {"Option", Dashed(body)}}));
    }
    // Each occurrence appends; single-value reads take the last, so "-image a --image b" reads
    // "b".
    values_[flag->name].push_back(*value);
  }
  return std::nullopt;
}

bool Context::Bool(std::string_view name) const {
  // The kind is checked before the lookup, so a mismatched read aborts even when the option was
  // not given.
  DeclaredFlag(name, FlagKind::Bool);
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  // Every stored value passed ParseBool or is "true", so values from Parse never reach the
  // fallback.
  return ParseBool(it->second.back()).value_or(false);
}

std::string Context::String(std::string_view name) const {
  const Flag& f = DeclaredFlag(name, FlagKind::String);
  auto it = values_.find(name);
  // An empty given value, as from "--image=", still overrides the default.
  if (it != values_.end()) return it->second.back();
  return f.default_text;
}

double Context::Float64(std::string_view name) const {
  const Flag& f = DeclaredFlag(name, FlagKind::Float64);
  auto it = values_.find(name);
  if (it != values_.end()) return ParseNumber(it->second.back()).value_or(0);
  return f.default_number;
}

std::vector<std::string> Context::StringSlice(std::string_view name) const {
  DeclaredFlag(name, FlagKind::StringSlice);
  auto it = values_.find(name);
  // Repeatable options have no default: not given yields an empty list.
  if (it == values_.end()) return {};
  return it->second;
}

bool Context::IsSet(std::string_view name) const {
  DeclaredFlag(name);
  // Set means given at least once; a default never counts.
  return values_.find(name) != values_.end();
}

// ---- application ----

App::App() : writer(&std::cout), err_writer(&std::cerr) {}

std::string App::Text(std::string_view id, const TextValues& values) const {
  // Without a translation, i18n::Fill fills the English id's placeholders; a translation receives
  // id and values and fills them itself.
  return translation ? translation(id, values) : i18n::Fill(id, values);
}

const Command* App::FindCommand(std::string_view word) const {
  for (const auto& c : commands) {
    // The first command in table order whose name or an alias matches wins.
    if (c.HasName(word)) return &c;
  }
  return nullptr;
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

TemplateValue FlagList(const std::vector<const Flag*>& flags) {
  TemplateValue::List items;
  for (const Flag* f : flags) items.emplace_back(f->String());
  return TemplateValue::MakeList(std::move(items));
}

}  // namespace

TemplateValue App::CommandHelpData(const Command& command) {
  return TemplateValue::MakeRecord({
      {"Name", command.name},
      {"Aliases", TemplateValue::MakeList(command.aliases)},
      {"Category", command.category},
      {"Usage", command.usage},
      {"ArgsUsage", command.args_usage},
      {"Description", command.description},
      {"VisibleFlags", FlagList(command.VisibleFlags())},
  });
}

TemplateValue App::HelpData() const {
  // The built-in help command first, then the visible commands grouped by
  // category (categories in byte order, commands in table order).
  std::vector<std::string> categories{""};
  // "" is seeded so the built-in help entry always has a group; find keeps each category once, and
  // hidden commands add none.
  for (const auto& c : commands) {
    if (!c.hidden && std::find(categories.begin(), categories.end(), c.category) == categories.end()) {
      categories.push_back(c.category);
    }
  }
  // Sorting puts "" first, so help and uncategorised commands lead; the template's "with .Name"
  // gives that group no heading.
  std::sort(categories.begin(), categories.end());
  TemplateValue::List category_items;
  for (const auto& cat : categories) {
    TemplateValue::List items;
    if (cat.empty()) {
      items.push_back(TemplateValue::MakeRecord(
          {{"Names", "help, h"}, {"Description", Text("Show a list of commands or help for one command")}}));
    }
    for (const auto& c : commands) {
      if (c.hidden || c.category != cat) continue;
      items.push_back(TemplateValue::MakeRecord({{"Names", JoinNames(c.Names())}, {"Description", c.description}}));
    }
    category_items.push_back(
        TemplateValue::MakeRecord({{"Name", cat}, {"Commands", TemplateValue::MakeList(std::move(items))}}));
  }
  // --version is listed only with a version, as Run accepts it only then.
  std::vector<std::string> flags{"--help, -h\t" + Text("Show help")};
  if (!version.empty()) flags.emplace_back("--version, -v\t" + Text("Print the version"));
  return TemplateValue::MakeRecord({
      {"Name", name},
      {"Usage", usage},
      {"Version", version},
      {"Categories", TemplateValue::MakeList(std::move(category_items))},
      {"VisibleFlags", TemplateValue::MakeList(flags)},
  });
}

void App::ShowAppHelp() const { HelpPrinter(*writer, AppHelpTemplate, HelpData()); }

void App::ShowCommandHelp(const Command& command) const {
  HelpPrinter(*writer, CommandHelpTemplate, CommandHelpData(command));
}

MaybeError App::Run(const std::vector<std::string>& args) {
  size_t i = 1;
  // Application options stand before the command word.
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The first argument without a leading dash, or a lone "-", ends application options and is
    // the command word.
    if (a.size() < 2 || a[0] != '-') break;
    if (a == "--help" || a == "-help" || a == "-h" || a == "--h") {
      ShowAppHelp();
      return std::nullopt;
    }
    if (!version.empty() && (a == "--version" || a == "-version" || a == "-v" || a == "--v")) {
      *writer << Text("{{.Name}} version {{.Version}}", {{"Name", name}, {"Version", version}}) << "\n";
      writer->flush();
      return std::nullopt;
    }
    // Any other dashed argument here is unknown: help is shown and an error returned.
    ShowAppHelp();
    return NewError(Text("option provided but not defined: {{.Option}}", {{"Option", a}}));
  }
  if (i >= args.size()) {
    ShowAppHelp();
    return std::nullopt;
  }
  const std::string& word = args[i];
  // "help" alone shows the application help; "help COMMAND" that command's help.
  if (word == "help" || word == "h") {
    if (i + 1 >= args.size()) {
      ShowAppHelp();
      return std::nullopt;
    }
    const Command* c = FindCommand(args[i + 1]);
    if (c == nullptr) return NewError(Text("No help topic for '{{.Topic}}'", {{"Topic", args[i + 1]}}));
    ShowCommandHelp(*c);
    return std::nullopt;
  }
  const Command* command = FindCommand(word);
  if (command == nullptr) {
    return NewError(
        Text("'{{.Command}}' is not a registered command. See '{{.Name}} help'", {{"Command", word}, {"Name", name}}));
  }
  // The Context points into this App and the command, which must outlive it.
  Context ctx(*this, *command);
  std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  // Parse errors carry no exit status, so they are shown with the command's help and returned,
  // never passed to HandleExitCoder.
  if (auto err = ctx.Parse(rest)) {
    ShowCommandHelp(*command);
    return err;
  }
  // A command without an action only shows its help.
  if (ctx.help_requested() || !command->action) {
    ShowCommandHelp(*command);
    return std::nullopt;
  }
  MaybeError result = command->action(ctx);
  // Only an action's error can end the process, and only when it carries an exit status.
  HandleExitCoder(result, *err_writer);
  return result;
}

}  // namespace qi::platform::cli
