/*
 * Tests the table by rendering it into an in-memory writer and comparing the exact text: column
 * alignment by display width, multi-line cells, rows with fewer or more cells than headings,
 * colour sequences, and several Print calls on one table.
 */
#include "sdk/terminal/table.h"

#include <gtest/gtest.h>

#include "sdk/terminal/color.h"

namespace qi::sdk::terminal {
namespace {

// Sets the colour mode for one test and always switches colours off when it goes out of scope, so
// later tests start without colour.
struct ColorSwitch {
  explicit ColorSwitch(bool on) { SetColorsOn(on); }
  ~ColorSwitch() { SetColorsOn(false); }
};

using Rows = std::vector<std::vector<std::string>>;

// Adds every row before a single Print, so the result is the heading line followed by all rows.
std::string Render(std::vector<std::string> headers, const Rows& rows) {
  platform::term::StringWriter out;
  auto table = NewTable(out, std::move(headers));
  for (const auto& r : rows) table->Add(r);
  table->Print();
  return out.str();
}

// Each cell but the last is padded to its column's widest cell and then followed by three blanks.
// In "two columns", "b22" is the widest, so "ID" gets one padding blank and three separators. "日本"
// counts as width 4 against "abcde" at 5.
TEST(Table, AlignsByDisplayWidth) {
  ColorSwitch off(false);
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    Rows rows;
    std::string want;
  } cases[] = {
      {"two columns", {"ID", "Name"}, {{"a1", "first"}, {"b22", "second"}},
       "ID    Name   \na1    first   \nb22   second   \n"},
      {"heading wider than cells", {"Identifier", "N"}, {{"a", "b"}}, "Identifier   N   \na            b   \n"},
      {"no rows", {"ID", "Name"}, {}, "ID   Name   \n"},
      {"no headings", {}, {}, "\n"},
      {"wide characters count two", {"Name", "X"}, {{"日本", "1"}, {"abcde", "2"}},
       "Name    X   \n日本    1   \nabcde   2   \n"},
      {"multi-line cell", {"A", "B", "C"}, {{"x", "l1\nline2", "z"}},
       "A   B       C   \nx   l1      z   \n    line2      \n"},
      {"fewer cells than headings", {"A", "B", "C"}, {{"aaa"}}, "A     B   C   \naaa   \n"},
      {"more cells than headings", {"A"}, {{"x", "extra-long", "y"}}, "A   \nx   extra-long   y   \n"},
      {"empty row adds nothing", {"A"}, {{}}, "A   \n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Render(c.headers, c.rows), c.want) << c.name;
}

TEST(Table, ColourSequencesDoNotWidenColumns) {
  ColorSwitch on(true);
  std::string out = Render({"ID", "Name"}, {{"a1", EntityNameColor("x")}, {"b22", "yy"}});
  // Padding counts only visible characters: after "ID" come four blanks, one to reach the width of
  // "b22" plus the three separators.
  std::string h = "\x1b[1mID\x1b[0m    \x1b[1mName\x1b[0m   \n";
  std::string r1 = "\x1b[36;1ma1\x1b[0m    \x1b[36;1mx\x1b[0m   \n";
  std::string r2 = "\x1b[36;1mb22\x1b[0m   yy   \n";
  EXPECT_EQ(out, h + r1 + r2);
  // An empty first cell still gets the first-column colour.
  EXPECT_EQ(Render({"A", "B"}, {{"", "b"}}), "\x1b[1mA\x1b[0m   \x1b[1mB\x1b[0m   \n\x1b[36;1m\x1b[0m    b   \n");
}

// The first batch pads "a" to the heading width of 2; the second batch widens the column to
// "long-id" without repeating the heading.
TEST(Table, LaterBatchesKeepTheHeadingOnceAndGrowWidths) {
  ColorSwitch off(false);
  platform::term::StringWriter out;
  auto table = NewTable(out, {"ID", "Name"});
  table->Add({"a", "x"});
  table->Print();
  table->Add({"long-id", "y"});
  table->Print();
  // Rows were cleared and the heading already printed, so this call writes nothing.
  table->Print();  // nothing pending: nothing written
  EXPECT_EQ(out.str(), "ID   Name   \na    x   \nlong-id   y   \n");
}

}  // namespace
}  // namespace qi::sdk::terminal
