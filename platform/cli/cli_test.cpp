/*
 * Tests the command-line framework: each option kind's help line, and parsing into a Context with
 * options before, between and after positional arguments. Further cases cover the abort on
 * undeclared or mismatched reads and parse error messages. Through App::Run they cover dispatch,
 * help output, exit statuses and translation. AppTest swaps the process-wide OsExiter, HelpPrinter
 * and CommandHelpTemplate for recording or shorter versions and restores them in TearDown, since
 * every App reads them.
 */
#include "platform/cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qi::platform::cli {
namespace {

// One option of each kind plus a second text option; "kind" has a non-empty default and "size"
// defaults to 2, so reads can tell given values from defaults, and the category shows under its
// own heading.
Command CreateCommand() {
  Command c;
  c.name = "create";
  c.usage = "tool create NAME [--size N]";
  c.description = "Create a thing";
  c.category = "Things";
  c.flags = {StringFlag("image", "Image name"),
             Float64Flag("size", "Size in GB", 2),
             StringSliceFlag("network", "Network to attach"),
             StringFlag("kind", "Kind of thing", "dedicated"),
             BoolFlag("json", "Format output in JSON")};
  return c;
}

// Covers the dash count, " value" only for kinds that take one, and the default rule: numbers
// always, even 0, text only when not empty.
TEST(Flag, OneLineHelpForm) {
  struct Case {
    Flag flag;
    const char* want;
  } cases[] = {
      {BoolFlag("json", "Format output in JSON"), "--json\tFormat output in JSON"},
      {StringFlag("image", "Image name"), "--image value\tImage name"},
      {StringFlag("kind", "Kind", "dedicated"), "--kind value\tKind (default: \"dedicated\")"},
      {Float64Flag("memory", "Memory", 2), "--memory value\tMemory (default: 2)"},
      {Float64Flag("size", "Size", 0), "--size value\tSize (default: 0)"},
      {Float64Flag("ratio", "Ratio", 0.25), "--ratio value\tRatio (default: 0.25)"},
      {StringSliceFlag("network", "Network"), "--network value\tNetwork"},
      {BoolFlag("h", "Help"), "-h\tHelp"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.flag.String(), c.want);
}

TEST(Context, ParsesOptionsBeforeAndAfterArguments) {
  App app;
  Command cmd = CreateCommand();
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> positional;
    std::string image;
    double size;
    std::vector<std::string> networks;
    bool json;
  } cases[] = {
      {{"vm1"}, {"vm1"}, "", 2, {}, false},
      {{"vm1", "--image", "img", "--json"}, {"vm1"}, "img", 2, {}, true},
      {{"--image=img", "vm1", "--size", "4.5"}, {"vm1"}, "img", 4.5, {}, false},
      {{"-image", "a", "--image", "b", "vm1"}, {"vm1"}, "b", 2, {}, false},
      {{"vm1", "--network", "n1 10.0.0.1", "--network=n2", "vm2"}, {"vm1", "vm2"}, "", 2, {"n1 10.0.0.1", "n2"}, false},
      {{"--json=false", "vm1", "--size=1e3"}, {"vm1"}, "", 1000, {}, false},
      {{"--image", "--json", "vm1"}, {"vm1"}, "--json", 2, {}, false},
      {{"vm1", "--", "--json", "-x"}, {"vm1", "--json", "-x"}, "", 2, {}, false},
      {{"-", "--image="}, {"-"}, "", 2, {}, false},
  };
  // The cases show several rules. "-image a --image b" reads the last value, b. A text option
  // takes the next argument even when it looks like an option: "--image --json" gives "--json" and
  // leaves json false. "--" makes the rest positional, and a lone "-" stays positional while
  // "--image=" sets an empty image.
  for (const auto& c : cases) {
    Context ctx(app, cmd);
    auto err = ctx.Parse(c.args);
    ASSERT_FALSE(err.has_value()) << testing::PrintToString(c.args) << ": " << err->message;
    EXPECT_EQ(ctx.Args(), c.positional) << testing::PrintToString(c.args);
    EXPECT_EQ(ctx.String("image"), c.image) << testing::PrintToString(c.args);
    EXPECT_EQ(ctx.Float64("size"), c.size) << testing::PrintToString(c.args);
    EXPECT_EQ(ctx.StringSlice("network"), c.networks) << testing::PrintToString(c.args);
    EXPECT_EQ(ctx.Bool("json"), c.json) << testing::PrintToString(c.args);
    // kind is never given, so each case reads its default.
    EXPECT_EQ(ctx.String("kind"), "dedicated");
  }
}

TEST(Context, LooksUpValuesAndDefaults) {
  App app;
  Command cmd = CreateCommand();
  Context ctx(app, cmd);
  ASSERT_FALSE(ctx.Parse({"a", "b", "--size", "3"}).has_value());
  EXPECT_EQ(ctx.NArg(), 2u);
  EXPECT_EQ(ctx.Arg(1), "b");
  // Past the last positional argument Arg gives "".
  EXPECT_EQ(ctx.Arg(2), "");
  EXPECT_TRUE(ctx.IsSet("size"));
  // image reads as "" through its default, yet IsSet stays false.
  EXPECT_FALSE(ctx.IsSet("image"));
  EXPECT_TRUE(ctx.Declares("size"));
  EXPECT_FALSE(ctx.Declares("undefined"));
}

// A read under a name the command does not declare is a programming error
// (a misspelt name), never a silent false, "" or 0.
TEST(ContextDeathTest, ReadingAnUndeclaredOptionStopsTheProcess) {
  // The threadsafe style starts a fresh copy of the test binary for each death statement instead
  // of forking the running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  App app;
  Command cmd = CreateCommand();
  Context ctx(app, cmd);
  ASSERT_FALSE(ctx.Parse({"a", "--json"}).has_value());
  // Matched against the dying child's stderr; the option appears with the dashes Dashed adds.
  const char* message = "command create reads option --jsno, which it does not declare";
  EXPECT_DEATH(ctx.Bool("jsno"), message);
  EXPECT_DEATH(ctx.String("jsno"), message);
  EXPECT_DEATH(ctx.Float64("jsno"), message);
  EXPECT_DEATH(ctx.StringSlice("jsno"), message);
  EXPECT_DEATH(ctx.IsSet("jsno"), message);
  // Back in the parent, the declared option still reads normally.
  EXPECT_TRUE(ctx.Bool("json"));
}

// So is a read of another kind than the option's (a number read of a text
// option, which would give 0), whether or not the option was given.
TEST(ContextDeathTest, ReadingAnOptionAsAnotherKindStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  App app;
  Command cmd = CreateCommand();
  Context ctx(app, cmd);
  // "3" is given to a text option; reading it as a number must still abort.
  ASSERT_FALSE(ctx.Parse({"a", "--image", "3", "--json", "--network", "n1"}).has_value());
  const std::string reads = "command create reads option ";
  const std::string on_off = "an on/off option", text = "a text option", number = "a number option",
                    repeatable = "a repeatable text option";
  EXPECT_DEATH(ctx.Float64("image"), reads + "--image as " + number + ", but declares it as " + text);
  // kind was never given, so the kind check applies to reads of defaults too.
  EXPECT_DEATH(ctx.Float64("kind"), reads + "--kind as " + number + ", but declares it as " + text);
  EXPECT_DEATH(ctx.Bool("image"), reads + "--image as " + on_off + ", but declares it as " + text);
  EXPECT_DEATH(ctx.StringSlice("image"), reads + "--image as " + repeatable + ", but declares it as " + text);
  EXPECT_DEATH(ctx.String("size"), reads + "--size as " + text + ", but declares it as " + number);
  EXPECT_DEATH(ctx.Bool("size"), reads + "--size as " + on_off + ", but declares it as " + number);
  EXPECT_DEATH(ctx.String("network"), reads + "--network as " + text + ", but declares it as " + repeatable);
  EXPECT_DEATH(ctx.String("json"), reads + "--json as " + text + ", but declares it as " + on_off);
  EXPECT_DEATH(ctx.StringSlice("json"), reads + "--json as " + repeatable + ", but declares it as " + on_off);
  // Each kind's own read, and IsSet of any kind, go on.
  EXPECT_EQ(ctx.String("image"), "3");
  EXPECT_EQ(ctx.Float64("size"), 2);
  EXPECT_EQ(ctx.StringSlice("network"), std::vector<std::string>{"n1"});
  EXPECT_TRUE(ctx.Bool("json"));
  EXPECT_TRUE(ctx.IsSet("network"));
  // size was not given; its default 2 does not make it set.
  EXPECT_FALSE(ctx.IsSet("size"));
}

TEST(Context, RejectsMalformedArguments) {
  App app;
  Command cmd = CreateCommand();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"vm1", "--bogus"}, "option provided but not defined: --bogus"},
      {{"--x=1"}, "option provided but not defined: -x"},
      {{"vm1", "--image"}, "option needs an argument: --image"},
      {{"--size", "big"}, "invalid value \"big\" for option --size: not a number"},
      {{"--size", ""}, "invalid value \"\" for option --size: not a number"},
      {{"--size=1.5x"}, "invalid value \"1.5x\" for option --size: not a number"},
      {{"--json=maybe"}, "invalid boolean value \"maybe\" for option --json"},
      {{"---json"}, "bad option syntax: ---json"},
      {{"--=x"}, "bad option syntax: --=x"},
  };
  // "--x=1" reports "-x" because the name left after the split has one letter. Empty and
  // half-numeric values are refused, and so are "---json" and "--=x".
  for (const auto& c : cases) {
    Context ctx(app, cmd);
    auto err = ctx.Parse(c.args);
    ASSERT_TRUE(err.has_value()) << testing::PrintToString(c.args);
    EXPECT_EQ(err->message, c.message);
    // Parse errors never carry an exit status, so Run returns them instead of ending the process.
    EXPECT_FALSE(err->exit_code.has_value());
  }
}

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    // The globals are process-wide; saving them here and restoring them in TearDown keeps one
    // test's replacements out of the next.
    saved_exiter_ = OsExiter;
    saved_printer_ = HelpPrinter;
    saved_template_ = CommandHelpTemplate;
    // Records the status instead of ending the process, so Run returns and the test can inspect
    // what happened.
    OsExiter = [this](int code) { exits_.push_back(code); };
    app_.name = "tool";
    app_.version = "1.2.3";
    app_.writer = &out_;
    app_.err_writer = &err_;
    Command c = CreateCommand();
    // The first positional argument picks the outcome: an exit status with no message, one with a
    // message, a plain error, or success; every call is recorded.
    c.action = [this](Context& ctx) -> MaybeError {
      calls_.push_back(ctx.Args());
      if (ctx.Arg(0) == "fail") return NewExitError("", 1);
      if (ctx.Arg(0) == "fail-loud") return NewExitError("it broke", 3);
      if (ctx.Arg(0) == "plain") return NewError("plain error");
      return std::nullopt;
    };
    app_.commands.push_back(c);
    // Hidden and without an action, to check that it never appears in help.
    Command hidden;
    hidden.name = "secret";
    hidden.hidden = true;
    app_.commands.push_back(hidden);
  }
  void TearDown() override {
    OsExiter = saved_exiter_;
    HelpPrinter = saved_printer_;
    CommandHelpTemplate = saved_template_;
  }

  App app_;
  std::ostringstream out_, err_;
  std::vector<int> exits_;
  std::vector<std::vector<std::string>> calls_;
  std::function<void(int)> saved_exiter_;
  HelpPrinterFunc saved_printer_;
  std::string saved_template_;
};

TEST_F(AppTest, RunsTheActionOfTheCommand) {
  // "--json" after vm1 is taken as an option, so the action sees only vm1; success prints nothing.
  EXPECT_FALSE(app_.Run({"tool", "create", "vm1", "--json"}).has_value());
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0], std::vector<std::string>{"vm1"});
  EXPECT_TRUE(exits_.empty());
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(AppTest, ErrorsWithAnExitStatusEndTheProcess) {
  // An exit status with an empty message writes nothing to err but still reaches OsExiter.
  app_.Run({"tool", "create", "fail"});
  EXPECT_EQ(exits_, std::vector<int>{1});
  EXPECT_EQ(err_.str(), "");

  app_.Run({"tool", "create", "fail-loud"});
  EXPECT_EQ(exits_, (std::vector<int>{1, 3}));
  EXPECT_EQ(err_.str(), "it broke\n");

  auto err = app_.Run({"tool", "create", "plain"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, "plain error");
  // The plain error returns to the caller without reaching OsExiter, so the count stays 2.
  EXPECT_EQ(exits_.size(), 2u);
}

TEST_F(AppTest, ParseErrorShowsCommandHelpAndIsReturned) {
  // A one-line template shows just which command's help was printed.
  CommandHelpTemplate = "HELP {{.Name}}\n";
  auto err = app_.Run({"tool", "create", "vm1", "--bogus"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, "option provided but not defined: --bogus");
  EXPECT_EQ(out_.str(), "HELP create\n");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AppTest, UnknownCommandIsAnError) {
  auto err = app_.Run({"tool", "nope"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, "'nope' is not a registered command. See 'tool help'");
  err = app_.Run({"tool", "help", "nope"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, "No help topic for 'nope'");
}

TEST_F(AppTest, CommandHelpThroughTheTemplateAndAlignedColumns) {
  // Aligned columns: "--network value" is the longest form at 15 characters, and every description
  // starts two blanks after it, so "--image value" gets four.
  CommandHelpTemplate =
      "NAME:\n{{.Name}}{{with .Aliases}}{{range .}}, {{.}}{{end}}{{end}} - {{.Description}}\n\n"
      "USAGE:\n{{.Usage}}\n{{with .VisibleFlags}}\nOPTIONS:\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
  const std::string want =
      "NAME:\ncreate - Create a thing\n\n"
      "USAGE:\ntool create NAME [--size N]\n\n"
      "OPTIONS:\n"
      "   --image value    Image name\n"
      "   --size value     Size in GB (default: 2)\n"
      "   --network value  Network to attach\n"
      "   --kind value     Kind of thing (default: \"dedicated\")\n"
      "   --json           Format output in JSON\n\n";
  // "--help", "-h" after a positional argument, and "help create" all give the same output.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"tool", "create", "--help"}, {"tool", "create", "vm1", "-h"}, {"tool", "help", "create"}}) {
    out_.str("");
    EXPECT_FALSE(app_.Run(args).has_value());
    EXPECT_EQ(out_.str(), want) << testing::PrintToString(args);
  }
  // Asking for help never runs the action.
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AppTest, ReplacedHelpPrinterServesEveryHelpOutput) {
  auto inner = HelpPrinter;
  // Wraps the saved default printer and rewrites its output, so "kc" in the text proves both
  // command and application help went through HelpPrinter.
  HelpPrinter = [inner](std::ostream& out, const std::string& templ, const TemplateValue& data) {
    std::ostringstream buf;
    inner(buf, templ, data);
    std::string s = buf.str();
    // i is assigned in the loop condition before its first use.
    for (size_t i; (i = s.find("tool")) != std::string::npos;) s.replace(i, 4, "kc");
    out << s;
  };
  CommandHelpTemplate = "{{.Usage}}\n";
  app_.Run({"tool", "create", "--help"});
  EXPECT_EQ(out_.str(), "kc create NAME [--size N]\n");
  out_.str("");
  app_.Run({"tool"});
  EXPECT_NE(out_.str().find("kc [global options]"), std::string::npos) << out_.str();
}

TEST_F(AppTest, AppHelpListsVisibleCommandsAndVersion) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"tool"}, {"tool", "--help"}, {"tool", "help"}}) {
    out_.str("");
    EXPECT_FALSE(app_.Run(args).has_value());
    const std::string s = out_.str();
    // create sits under its "Things" heading; the built-in help entry's group has no heading.
    EXPECT_NE(s.find("   Things:\n     create  Create a thing\n"), std::string::npos) << s;
    EXPECT_NE(s.find("VERSION:\n   1.2.3\n"), std::string::npos) << s;
    EXPECT_EQ(s.find("secret"), std::string::npos) << s;
  }
  out_.str("");
  EXPECT_FALSE(app_.Run({"tool", "--version"}).has_value());
  EXPECT_EQ(out_.str(), "tool version 1.2.3\n");
}

TEST_F(AppTest, FrameworkTextsGoThroughTheTranslation) {
  // A translation that marks every text it looks up: ids are the English
  // texts, and values fill only what the translation gives back.
  std::vector<std::string> asked;
  // Prefixes ">" to each id and fills only placeholders found in it, so ">" marks every text that
  // went through the translation.
  app_.translation = [&asked](std::string_view id, const TextValues& values) {
    asked.emplace_back(id);
    std::string text = ">" + std::string(id);
    for (const auto& [name, value] : values) {
      std::string placeholder = "{{." + name + "}}";
      if (size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    }
    return text;
  };
  auto err = app_.Run({"tool", "create", "--bogus"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, ">option provided but not defined: --bogus");
  err = app_.Run({"tool", "nope"});
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message, ">'nope' is not a registered command. See 'tool help'");
  out_.str("");
  EXPECT_FALSE(app_.Run({"tool", "--version"}).has_value());
  EXPECT_EQ(out_.str(), ">tool version 1.2.3\n");

  const std::string saved = AppHelpTemplate;
  // Headings looked up through AppHelpTemplateWith are marked "<...>"; "tool" in the usage line
  // comes from {{.Name}} and stays unmarked.
  AppHelpTemplate = AppHelpTemplateWith([](std::string_view id) { return "<" + std::string(id) + ">"; });
  out_.str("");
  EXPECT_FALSE(app_.Run({"tool", "--help"}).has_value());
  // Restored right after the run, since the fixture does not save AppHelpTemplate.
  AppHelpTemplate = saved;
  const std::string s = out_.str();
  // Headings carry the template's "<...>" marks, while the option and help-command descriptions
  // built by HelpData carry the translation's ">".
  for (const char* part : {"<NAME:>\n", "<USAGE:>\n   tool <[global options] command [command options] [arguments...]>\n",
                           "<VERSION:>\n   1.2.3\n", "<COMMANDS:>", "<GLOBAL OPTIONS:>\n", ">Show help\n",
                           ">Print the version\n", ">Show a list of commands or help for one command\n"}) {
    EXPECT_NE(s.find(part), std::string::npos) << part << "\n" << s;
  }
}

}  // namespace
}  // namespace qi::platform::cli
