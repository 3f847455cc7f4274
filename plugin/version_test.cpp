/*
 * Checks that valid versions parse into the right numbers and print back unchanged, and that
 * malformed texts are rejected.
 */
#include "plugin/version.h"

#include <gtest/gtest.h>

namespace qi::plugin {
namespace {

TEST(SemVer, ParsesValidVersions) {
  struct Case {
    const char* text;
    uint64_t major, minor, patch;
    const char* canonical;
  } cases[] = {
      {"0.2.8", 0, 2, 8, "0.2.8"},
      {"10.20.30", 10, 20, 30, "10.20.30"},
      {"1.0.0-alpha.1", 1, 0, 0, "1.0.0-alpha.1"},
      {"1.0.0-0.3.7+build.5", 1, 0, 0, "1.0.0-0.3.7+build.5"},
      {"1.2.3+exp-sha.5114f85", 1, 2, 3, "1.2.3+exp-sha.5114f85"},
  };
  for (const auto& c : cases) {
    auto v = ParseSemVer(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(v->Major, c.major);
    EXPECT_EQ(v->Minor, c.minor);
    EXPECT_EQ(v->Patch, c.patch);
    EXPECT_EQ(v->String(), c.canonical);
  }
}

// Cases cover a missing or extra part, a "v" prefix, leading zeros, empty or bad identifiers,
// surrounding blanks and a number too big for 64 bits.
TEST(SemVer, RejectsInvalidVersions) {
  for (const char* text : {"", "0.2", "0.2.8.1", "v0.2.8", "01.2.3", "1.02.3", "1.2.x", "1.2.3-", "1.2.3+",
                           "1.2.3-01", "1.2.3-a..b", "1.2.3-a_b", " 1.2.3", "1.2.3 ", "-1.2.3",
                           "99999999999999999999.0.0"}) {
    EXPECT_FALSE(ParseSemVer(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace qi::plugin
