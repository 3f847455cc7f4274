/*
 * Checks the cell formatters against fixed inputs. Numbers print as shortest decimals with no
 * exponent, and absent values print as "-". Dates keep their own offset at millisecond precision.
 * Words splits on runs of ASCII and Unicode white space.
 */
#include "plugin/commands/shared/cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qi::plugin::commands::shared {
namespace {

TEST(CellsTest, NumbersAreShortestDecimalsWithoutExponent) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {2, "2"},
      {0, "0"},
      {0.25, "0.25"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {1e21, "1000000000000000000000"},
      {1.5e22, "15000000000000000000000"},
      {1e-7, "0.0000001"},
      {-2.5e-8, "-0.000000025"},
      {123456789, "123456789"},
  };
  // The double is streamed after the check, so a failing case names the value it came from.
  for (const auto& c : cases) EXPECT_EQ(Number(c.value), c.text) << c.value;
  // NaN gives the same "-" as an empty optional, and a filled optional prints like the bare
  // double.
  EXPECT_EQ(Number(std::numeric_limits<double>::quiet_NaN()), "-");
  EXPECT_EQ(Number(std::optional<double>()), "-");
  EXPECT_EQ(Number(std::optional<double>(0.5)), "0.5");
}

TEST(CellsTest, AbsentValuesPrintAsDash) {
  EXPECT_EQ(Text(std::nullopt), "-");
  // An empty string is a present value and stays empty; only nullopt gives the dash. Join is
  // different: an empty list gives "-" just as an absent one does.
  EXPECT_EQ(Text(std::string()), "");
  EXPECT_EQ(Text(std::string("a b")), "a b");
  EXPECT_EQ(Bool(std::nullopt), "-");
  EXPECT_EQ(Bool(true), "true");
  EXPECT_EQ(Bool(false), "false");
  EXPECT_EQ(Join(std::optional<std::vector<std::string>>()), "-");
  EXPECT_EQ(Join(std::vector<std::string>{}), "-");
  EXPECT_EQ(Join(std::vector<std::string>{"a", "b", "c"}), "a, b, c");
  EXPECT_EQ(Date(std::optional<platform::time::DateTime>()), "-");
}

TEST(CellsTest, DatesKeepTheirZoneWithMilliseconds) {
  EXPECT_EQ(Date(platform::time::DateTime{}), "0001-01-01T00:00:00.000Z");
  auto t = platform::time::ParseRFC3339("2026-11-02T09:15:31.123456+02:00");
  ASSERT_TRUE(t);
  // The microseconds .123456 are shortened to .123, and the +02:00 offset is kept rather than
  // turned into Z.
  EXPECT_EQ(Date(*t), "2026-11-02T09:15:31.123+02:00");
  EXPECT_EQ(Date(std::optional<platform::time::DateTime>(*t)), "2026-11-02T09:15:31.123+02:00");
}

TEST(CellsTest, WordsSplitOnRunsOfWhiteSpace) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Words(""), V{});
  EXPECT_EQ(Words("   \t "), V{});
  EXPECT_EQ(Words("a"), V{"a"});
  EXPECT_EQ(Words("  a \t b\nc  "), (V{"a", "b", "c"}));
  // Unicode white space separates too: no-break, en, ideographic spaces.
  EXPECT_EQ(Words("v1\u00a0v2\u2002v3\u3000 v4"), (V{"v1", "v2", "v3", "v4"}));
  // A text of only Unicode spaces gives no words, as ASCII blanks do.
  EXPECT_EQ(Words("\u00a0\u202f"), V{});
  // Other multi-byte characters, and bytes that are no UTF-8, stay in the word.
  EXPECT_EQ(Words("caf\u00e9 \u2010x \xc2"), (V{"caf\u00e9", "\u2010x", "\xc2"}));
}

}  // namespace
}  // namespace qi::plugin::commands::shared
