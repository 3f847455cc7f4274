#include "sdk/terminal/color.h"

#include <gtest/gtest.h>

namespace qi::sdk::terminal {
namespace {

struct ColorSwitch {
  explicit ColorSwitch(bool on) { SetColorsOn(on); }
  ~ColorSwitch() { SetColorsOn(false); }
};

TEST(Color, FunctionsWrapTextInTheirCodes) {
  ColorSwitch on(true);
  struct Case {
    std::string (*fn)(std::string_view);
    const char* want;
  } cases[] = {
      {HeaderColor, "\x1b[1mx\x1b[0m"},
      {CommandColor, "\x1b[33;1mx\x1b[0m"},
      {CrashedColor, "\x1b[31;1mx\x1b[0m"},
      {FailureColor, "\x1b[31;1mx\x1b[0m"},
      {SuccessColor, "\x1b[32;1mx\x1b[0m"},
      {EntityNameColor, "\x1b[36;1mx\x1b[0m"},
      {PromptColor, "\x1b[36;1mx\x1b[0m"},
      {TableContentHeaderColor, "\x1b[36;1mx\x1b[0m"},
      {WarningColor, "\x1b[35;1mx\x1b[0m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fn("x"), c.want);
    EXPECT_EQ(Decolorize(c.fn("x")), "x");
  }
}

TEST(Color, OffLeavesTextUnchanged) {
  ColorSwitch off(false);
  for (auto fn : {HeaderColor, CommandColor, FailureColor, SuccessColor, WarningColor, TableContentHeaderColor}) {
    EXPECT_EQ(fn("a %s b"), "a %s b");
  }
}

TEST(Color, DecolorizeRemovesOnlyShortSequences) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\x1b[1mID\x1b[0m   \x1b[36;1mx\x1b[0m", "ID   x"},
      {"\x1b[Kline\x1b[m", "line"},
      {"a\x1b[12;34|b", "ab"},                       // the bar is one of the closing characters
      {"\x1b[38;5;12mblue\x1b[0m", "\x1b[38;5;12mblue"},  // three numbers stay
      {"\x1b[123mx", "\x1b[123mx"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decolorize(c.in), c.out);
}

// What a hostile server name could do to a terminal, and what is shown
// instead; the plug-in's own colours pass while colours are on.
TEST(Color, PrintableShowsControlsAndKeepsOnlyOwnColours) {
  struct Case {
    bool colors;
    std::string in, want;
  } cases[] = {
      {false, "plain \u65e5\u672c\ttab\nline", "plain \u65e5\u672c\ttab\nline"},
      {false, "clear\x1b[2J title\x1b]0;pwned\x07", "clear\\x1b[2J title\\x1b]0;pwned\\x07"},
      {false, "cr\rover\r\nnext\r", "cr\\x0dover\r\nnext\\x0d"},
      {false, "del\x7f nul" + std::string(1, '\0') + "!", "del\\x7f nul\\x00!"},
      {false, "c1 \xc2\x9b" "2J raw \x9b" "2J latin \xe9", "c1 \\u009b2J raw \\x9b2J latin \xe9"},
      {false, "bidi \u202e\u2066x\u2069\u202a ok \u200f", "bidi \\u202e\\u2066x\\u2069\\u202a ok \u200f"},
      {true, "\x1b[36;1mn\x1b[0m\x1b[31;1mf\x1b[0m\x1b[8mhidden\x1b[0m",
       "\x1b[36;1mn\x1b[0m\x1b[31;1mf\x1b[0m\\x1b[8mhidden\x1b[0m"},
      {false, "\x1b[36;1mn\x1b[0m", "\\x1b[36;1mn\\x1b[0m"},
      // Long plain runs, passed over several bytes at a time.
      {false, "a plain run of ASCII\x1b[2J", "a plain run of ASCII\\x1b[2J"},
      {false, "0123456789abcdef\x7f" "0123456789\x01", "0123456789abcdef\\x7f0123456789\\x01"},
      {false, "01234567\t89abcdefgh\xe6\x97\xa5", "01234567\t89abcdefgh\xe6\x97\xa5"},
  };
  for (const auto& c : cases) {
    SetColorsOn(c.colors);
    EXPECT_EQ(Printable(c.in), c.want) << c.in;
  }
  SetColorsOn(false);
}

// Outside text on the one line of a message: it draws no line of its own
// and carries no colour of its own, whatever the colour switch; a tab stays.
// The plug-in's own colour put around it afterwards passes Printable.
TEST(Color, PrintableLineKeepsOutsideTextOnItsLine) {
  struct Case {
    bool colors;
    std::string in, want;
  } cases[] = {
      {false, "plain \u65e5\u672c", "plain \u65e5\u672c"},
      {false, "lf\nnext", "lf\\nnext"},
      {false, "cr\rover", "cr\\rover"},
      {false, "crlf\r\nnext\n", "crlf\\r\\nnext\\n"},
      {false, "tab\tstays", "tab\tstays"},
      {true, "vol-9\x1b[0m\n\x1b[32;1mOK\x1b[0m\nfine", "vol-9\\x1b[0m\\n\\x1b[32;1mOK\\x1b[0m\\nfine"},
      {false, "\x1b[36;1mn\x1b[0m", "\\x1b[36;1mn\\x1b[0m"},
      {true, "clear\x1b[2J nul" + std::string(1, '\0') + " c1 \xc2\x9b bidi \u202e",
       "clear\\x1b[2J nul\\x00 c1 \\u009b bidi \\u202e"},
      // Past the first eight bytes, where plain runs are passed over.
      {false, "0123456789abcdef\n", "0123456789abcdef\\n"},
      // The line and paragraph separators, which some readers break at.
      {false, "line\u2028sep\u2029par", "line\\u2028sep\\u2029par"},
      {true, "0123456789abcdef\u2029", "0123456789abcdef\\u2029"},
  };
  for (const auto& c : cases) {
    SetColorsOn(c.colors);
    EXPECT_EQ(PrintableLine(c.in), c.want) << c.in;
    // What it gives is printable as it stands.
    EXPECT_EQ(Printable(PrintableLine(c.in)), c.want) << c.in;
  }
  SetColorsOn(true);
  EXPECT_EQ(Printable(EntityNameColor(PrintableLine("v\n\x1b[31;1mx"))), "\x1b[36;1mv\\n\\x1b[31;1mx\x1b[0m");
  SetColorsOn(false);
}

// Outside text in a table cell: its lines stay, but no colour of its own
// passes, colours on or off; the table's colour put around it afterwards
// does. With colours off the table shows the cell as before.
TEST(Color, PrintableCellKeepsLinesButNoColourOfItsOwn) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"plain \u65e5\u672c\ttab", "plain \u65e5\u672c\ttab"},
      {"s\n\x1b[32;1mOK\x1b[0m", "s\n\\x1b[32;1mOK\\x1b[0m"},
      {"cr\rover\r\nnext", "cr\\x0dover\r\nnext"},
      {"clear\x1b[2J c1 \xc2\x9b bidi \u202e sep\u2028", "clear\\x1b[2J c1 \\u009b bidi \\u202e sep\u2028"},
  };
  for (bool colors : {false, true}) {
    SetColorsOn(colors);
    for (const auto& c : cases) {
      EXPECT_EQ(PrintableCell(c.in), c.want) << c.in;
      EXPECT_EQ(Printable(PrintableCell(c.in)), c.want) << c.in;
    }
  }
  SetColorsOn(false);
  for (const auto& c : cases) EXPECT_EQ(PrintableCell(c.in), Printable(c.in)) << c.in;
  SetColorsOn(true);
  EXPECT_EQ(Printable(TableContentHeaderColor(PrintableCell("\x1b[32;1mOK"))), "\x1b[36;1m\\x1b[32;1mOK\x1b[0m");
  SetColorsOn(false);
}

TEST(Color, EnabledFollowsSettingThenTerminal) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    bool terminal;
    bool want;
  } cases[] = {
      {{}, false, false},
      {{}, true, true},
      {{{"VIDIZODE_COLOR", "false"}}, true, false},
      {{{"VIDIZODE_COLOR", "true"}}, false, true},
      {{{"VIDIZODE_COLOR", "False"}}, false, false},  // not exact: the terminal decides
      {{{"VIDIZODE_COLOR", "False"}}, true, true},
      {{{"VIDIZODE_COLOR", "1"}}, false, false},
      {{{"VIDIZODE_COLOR", ""}, {"CORVANE_COLOR", "false"}}, true, false},
      {{{"CORVANE_COLOR", "true"}}, false, true},
      {{{"VIDIZODE_COLOR", "true"}, {"CORVANE_COLOR", "false"}}, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorsEnabled(env::MapSource(c.env), c.terminal), c.want);
  }
}

}  // namespace
}  // namespace qi::sdk::terminal
