/*
 * Exercises TerminalUI against in-memory streams and, for the password case, a pseudo-terminal.
 * Each test builds a Console whose StringReader supplies the typed answers and whose two
 * StringWriters capture standard output and error, then compares the captured bytes exactly. The
 * message tests check which stream each call writes to and when text is treated as a format. The
 * prompt tests check trimming, retries, defaults and the errors that reach the caller.
 */
#include "sdk/terminal/ui.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "sdk/i18n/translate.h"

namespace qi::sdk::terminal {
namespace {

// Turns colour sequences on for one test; the destructor always turns them off, whatever the
// setting was before, so later tests see plain text.
struct ColorSwitch {
  explicit ColorSwitch(bool on) { SetColorsOn(on); }
  ~ColorSwitch() { SetColorsOn(false); }
};

// The members are declared in, out, err, then ui, so the three streams are built before ui takes
// references to them.
struct Console {
  explicit Console(std::string input = "") : in(std::move(input)), ui(in, out, err) {}
  platform::term::StringReader in;
  platform::term::StringWriter out, err;
  TerminalUI ui;
};

TEST(UI, SayPrintsTextAsItStandsWithoutValues) {
  Console c;
  c.ui.Say("100% done %s");
  c.ui.Say("%d%% of %s", {50, "disk"});
  c.ui.Say("");
  EXPECT_EQ(c.out.str(), "100% done %s\n50% of disk\n\n");
  EXPECT_EQ(c.err.str(), "");
}

// Substituted values are never read again as formats, so the %n in the value comes out as plain
// text on both streams.
TEST(UI, ValuesFromOutsideAreNeverFormats) {
  Console c;
  std::string outside = "%s%d%n";
  c.ui.Say("name: %s", {outside});
  c.ui.Failed("%s", {outside});
  EXPECT_EQ(c.out.str(), "name: %s%d%n\n");
  EXPECT_EQ(c.err.str(), "FAILED\n%s%d%n\n\n");
}

// Every way outside text reaches the terminal shows its control characters.
TEST(UI, OutsideTextIsMadePrintableEverywhere) {
  ColorSwitch on(true);
  Console c("\n");
  // The expected output shows each control character of this input written as a backslash escape
  // instead of the raw byte.
  const std::string evil = "srv\x1b[2J\x1b]0;t\x07\u202e";
  const std::string shown = "srv\\x1b[2J\\x1b]0;t\\x07\\u202e";
  c.ui.Say(evil);
  c.ui.Say("name %s", {evil});
  c.ui.Warn("%s", {evil});
  c.ui.Failed("%s", {evil});
  auto t = c.ui.Table({"Name"});
  // A carriage return inside a cell is escaped as \x0d, while the line feed after it starts a
  // second table line holding "x".
  t->Add({evil + "\r\nx"});
  t->Print();
  c.ui.Ask("%s?", {evil});
  EXPECT_EQ(c.out.str(), shown + "\nname " + shown + "\n\x1b[35;1m" + shown + "\x1b[0m\n\x1b[1mName\x1b[0m   \n\x1b[36;1m" +
                             shown + "\\x0d\x1b[0m   \n\x1b[36;1mx\x1b[0m   \n" + shown + "?\x1b[36;1m>\x1b[0m \n");
  EXPECT_EQ(c.err.str(), "\x1b[31;1mFAILED\x1b[0m\n" + shown + "\n\n");
}

TEST(UI, WarnOkAndFailedUseTheirColoursAndStreams) {
  ColorSwitch on(true);
  Console c;
  c.ui.Warn("careful %d", {3});
  // Warn always formats, so a lone % with no verb produces the formatter's NOVERB marker rather
  // than a literal percent sign.
  c.ui.Warn("100%");  // always a format
  c.ui.Ok();
  EXPECT_EQ(c.out.str(), "\x1b[35;1mcareful 3\x1b[0m\n\x1b[35;1m100%!(NOVERB)\x1b[0m\n\x1b[32;1mOK\x1b[0m\n");
  c.ui.Failed("Image ID is required");
  EXPECT_EQ(c.err.str(), "\x1b[31;1mFAILED\x1b[0m\nImage ID is required\n\n");
}

TEST(UI, OkAndFailedFollowTheSDKLocale) {
  Console c;
  i18n::UseLocale("fr_FR");
  c.ui.Failed("x");
  c.ui.Ok();
  // The locale is switched back before the checks so later tests run in en_US; "OK" reads the same
  // in both locales here.
  i18n::UseLocale("en_US");
  EXPECT_EQ(c.err.str(), "ÉCHEC\nx\n\n");
  EXPECT_EQ(c.out.str(), "OK\n");
}

TEST(UI, TableWritesToOut) {
  Console c;
  auto t = c.ui.Table({"ID"});
  t->Add({"a"});
  t->Print();
  EXPECT_EQ(c.out.str(), "ID   \na   \n");
  // Writer hands back the same object passed as out, not a copy or wrapper.
  EXPECT_EQ(&c.ui.Writer(), &c.out);
}

TEST(Prompts, AskingOperations) {
  {
    // Blanks on both sides are trimmed, and because the input is not a console, the answer is
    // echoed after the prompt.
    Console c("  answer text  \n");
    auto [answer, err] = c.ui.Ask("Name of %s?", {"it"});
    EXPECT_FALSE(err);
    EXPECT_EQ(answer, "answer text");
    EXPECT_EQ(c.out.str(), "Name of it?> answer text\n");  // piped answers are echoed
  }
  {
    Console c("last line without line feed");
    auto [answer, err] = c.ui.Ask("Q");
    EXPECT_FALSE(err);
    EXPECT_EQ(answer, "last line without line feed");
  }
  {
    // With no input at all, Ask returns an EOF error instead of an empty answer.
    Console c("");
    auto [answer, err] = c.ui.Ask("Q");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->text, "Could not read from input: EOF");
  }
  struct ConfirmCase {
    std::string input;
    bool default_value;
    bool want;
    std::optional<PromptError> err;
  } confirms[] = {
      {"\n", false, false, std::nullopt},
      {"YES\n", false, true, std::nullopt},
      {"y\n", false, true, std::nullopt},
      {"No\n", true, false, std::nullopt},
      {"\n", true, true, std::nullopt},
      {"maybe\nyes\n", false, false, ErrInputNotBool},  // one attempt only
  };
  // Each case gets exactly one read: "maybe" fails with ErrInputNotBool and the "yes" after it is
  // never consumed.
  for (const auto& k : confirms) {
    Console c(k.input);
    auto [yes, err] = c.ui.ConfirmWithDefault(k.default_value, "Delete?");
    EXPECT_EQ(yes, k.want) << k.input;
    EXPECT_EQ(err, k.err) << k.input;
    // Only the first eight bytes are compared, which is enough to show that no [y/N] hint sits
    // between the question and ">".
    EXPECT_EQ(c.out.str().substr(0, 8), "Delete?>");  // no [y/N]: the default is hidden
  }
  Console c("\n");
  auto [yes, err] = c.ui.Confirm("Sure?");
  EXPECT_FALSE(yes);
  EXPECT_FALSE(err.has_value());
}

TEST(Prompts, SingleValuePromptsShowDefaultsAndRetry) {
  {
    // The current value 3 is shown as "(3)", and an empty answer leaves it unchanged without an
    // error.
    Console c("\n");
    int64_t n = 3;
    EXPECT_FALSE(c.ui.Prompt("Count").Resolve(&n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(c.out.str(), "Count (3)> \n");
  }
  {
    // Required turns the empty line into "Please enter value."; "abc" then fails number parsing,
    // and only the third line, 7, is accepted.
    Console c("\nabc\n7\n");
    PromptOptions o;
    o.Required = true;
    int32_t n = 0;
    EXPECT_FALSE(c.ui.Prompt("Count", &o).Resolve(&n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(c.out.str(), "Count> \nPlease enter value.\nCount> abc\nPlease enter a valid number.\nCount> 7\n");
  }
  {
    Console c("\n");
    bool flag = false;
    EXPECT_FALSE(c.ui.Prompt("Go").Resolve(&flag));
    EXPECT_EQ(c.out.str(), "Go [y/N]> \n");
  }
  struct Case {
    std::string input;
    Destination (*make)();
    std::string want;  // the value's text after, or the error
  };
  // The make field is a plain function pointer, so the lambdas cannot capture anything and must
  // point at statics instead.
  static int8_t i8;
  static uint16_t u16;
  static double f64;
  static float f32;
  static std::string text;
  static std::any holder;
  // 300 does not fit in an int8, so only its low-order bits are kept: 300 - 256 = 44. 0.1 read as
  // a float and widened to double prints as 0.10000000149011612.
  Case cases[] = {
      {"300\n", [] { i8 = 0; return Destination(&i8); }, "44"},  // low-order bits
      {"-1\n", [] { u16 = 5; return Destination(&u16); }, "input is not a number"},
      {"65535\n", [] { u16 = 5; return Destination(&u16); }, "65535"},
      {"1e3\n", [] { f64 = 0; return Destination(&f64); }, "1000"},
      {"inf\n", [] { f64 = 0; return Destination(&f64); }, "+Inf"},
      {"0.1\n", [] { f32 = 0; return Destination(&f32); }, "0.10000000149011612"},
      {"1e999\n", [] { f64 = 0; return Destination(&f64); }, "input is not a floating point number"},
      {"12x\n", [] { f64 = 0; return Destination(&f64); }, "input is not a floating point number"},
      {"hello\n", [] { text.clear(); return Destination(&text); }, "hello"},
      {"42\n", [] { holder = int64_t{1}; return Destination(&holder); }, "42"},
      {"oops\n", [] { holder = int64_t{1}; return Destination(&holder); }, "input is not a number"},
      {"x\n", [] { holder = std::any(); return Destination(&holder); },
       "Q (invalid destination: pointer to an interface holding nothing)"},
      {"x\n", [] { holder = std::vector<int>{}; return Destination(&holder); },
       "Q (invalid destination: pointer to an interface of an unknown type std::vector<int, std::allocator<int> >)"},
      {"x\n", [] { return Destination(static_cast<bool*>(nullptr)); }, "Q (invalid destination: nil)"},
  };
  for (const auto& k : cases) {
    Console c(k.input);
    PromptOptions o;
    // NoLoop allows a single attempt, so a parse error comes back from Resolve rather than
    // triggering a retry.
    o.NoLoop = true;
    Destination d = k.make();
    auto err = c.ui.Prompt("Q", &o).Resolve(d);
    std::string got;
    if (err) {
      got = err->text;
    } else if (d.index() == 1) {
      got = std::to_string(i8);
    } else if (d.index() == 7) {
      got = std::to_string(u16);
    } else if (d.index() == 12) {
      got = platform::fmt::FormatFloatV(f64);
    } else if (d.index() == 11) {
      got = platform::fmt::FormatFloatV(static_cast<double>(f32));
    } else if (d.index() == 13) {
      got = text;
    } else {
      got = std::to_string(std::any_cast<int64_t>(holder));
    }
    EXPECT_EQ(got, k.want) << k.input;
  }
}

TEST(Prompts, ValidationRefusesAnswers) {
  Console c("bad\ngood\n");
  PromptOptions o;
  o.Validate = [](const std::string& a) -> std::optional<std::string> {
    if (a == "bad") return "no bad answers";
    return std::nullopt;
  };
  std::string answer;
  EXPECT_FALSE(c.ui.Prompt("Q", &o).Resolve(&answer));
  EXPECT_EQ(answer, "good");
  EXPECT_NE(c.out.str().find("no bad answers\n"), std::string::npos);
}

TEST(Prompts, ChoicesAndSelectOne) {
  {
    // 4 is outside 1..3, so the message and the full menu are printed again; the answer 2 comes
    // back as the zero-based index 1.
    Console c("4\n2\n");
    auto [index, err] = c.ui.SelectOne({"a", "b", "c"}, "Pick %s", {"one"});
    EXPECT_FALSE(err);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(c.out.str(),
              "Pick one\n1. a\n2. b\n3. c\nEnter a number> 4\nPlease enter a number between 1 to 3.\n"
              "Pick one\n1. a\n2. b\n3. c\nEnter a number> 2\n");
  }
  {
    Console c("\n");
    // An empty answer gives -1 without an error.
    auto [index, err] = c.ui.SelectOne({"a", "b"}, "Pick");
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(err.has_value());
  }
  {
    Console c("x\n");
    PromptOptions o;
    o.NoLoop = true;
    std::string s = "b";
    EXPECT_EQ(c.ui.ChoicesPrompt("Pick", {"a", "b"}, &o).Resolve(&s), ErrInputNotNumber);
    // The current value "b" is offered as its one-based position, "(2)".
    EXPECT_EQ(c.out.str().substr(0, c.out.str().find('>')), "Pick\n1. a\n2. b\nEnter a number (2)");
  }
  {
    Console c("1\n");
    bool flag = false;
    // A bool destination cannot hold a choice, so Resolve fails before anything is written.
    auto err = c.ui.ChoicesPrompt("Pick", {"a"}).Resolve(&flag);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->text, "Pick (unsupported destination type: *bool)");
    EXPECT_EQ(c.out.str(), "");  // nothing shown
  }
}

TEST(Prompts, PasswordOnAConsoleIsNotEchoed) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child becomes a session leader and makes the slave its controlling terminal, so the UI
  // reads its password from a real console.
  if (pid == 0) {
    close(master);
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    platform::term::FdReader in(slave);
    platform::term::FdWriter out(slave);
    TerminalUI ui(in, out, out);
    auto [password, err] = ui.AskForPassword("Password");
    std::string msg = err ? "err:" + err->text : "ok:" + password;
    (void)!write(report[1], msg.data(), msg.size());
    _exit(0);
  }
  close(report[1]);
  // The parent waits up to 500 × 10 ms for the child to turn echo off, so the typed line cannot be
  // echoed before the prompt takes over the terminal.
  for (int i = 0; i < 500; ++i) {
    struct termios t;
    tcgetattr(slave, &t);
    if (!(t.c_lflag & ECHO)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The line is exactly 17 bytes, counting the leading and trailing blanks and the line feed.
  ASSERT_EQ(write(master, " pw with blanks \n", 17), 17);
  int status = 0;
  waitpid(pid, &status, 0);
  std::string reported, screen;
  char buf[256];
  ssize_t n;
  while ((n = read(report[0], buf, sizeof buf)) > 0) reported.append(buf, static_cast<size_t>(n));
  // Once the parent's slave descriptor is closed, reading the master drains what the child wrote
  // and then fails, which ends the loop.
  close(slave);  // the master then reads what the child wrote, then fails
  while ((n = read(master, buf, sizeof buf)) > 0) screen.append(buf, static_cast<size_t>(n));
  close(master);
  close(report[0]);
  EXPECT_EQ(reported, "ok: pw with blanks ");  // passwords are not trimmed
  EXPECT_EQ(screen, "Password> \r\n");         // the question and a line break, nothing typed
}

}  // namespace
}  // namespace qi::sdk::terminal
