/*
 * Tests the date-time check against accepted and rejected shapes, and that a registry answers only
 * for names it holds, with Add replacing an existing check.
 */
#include "platform/runtime/formats.h"

#include <gtest/gtest.h>

namespace qi::platform::runtime {
namespace {

TEST(FormatsTest, DateTimeShapes) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2020-01-02T03:04:05Z", true},
      {"2020-01-02t03:04:05z", true},
      {"2020-01-02T03:04:05.123456789+02:00", true},
      {"2020-01-02T23:59:59-11:30", true},
      {"2024-02-29T00:00:00Z", true},
      {"2023-02-29T00:00:00Z", false},  // not a leap year
      {"2020-04-31T00:00:00Z", false},
      {"2020-13-01T00:00:00Z", false},
      {"2020-00-01T00:00:00Z", false},
      {"2020-01-02T24:00:00Z", false},
      {"2020-01-02T03:60:00Z", false},
      {"2020-01-02T03:04:60Z", false},
      {"2020-01-02T03:04:05", false},   // no zone
      {"2020-01-02T03:04Z", false},     // no seconds
      {"2020-01-02T03:04:05.Z", false}, // empty fraction
      {"2020-01-02 03:04:05Z", false},
      {"2020-01-02T03:04:05+0200", false},
      {"2020-01-02T03:04:05Zx", false},
      {"", false},
  };
  // The text is streamed into each failure so the failing case is named.
  for (const auto& c : cases) EXPECT_EQ(IsDateTime(c.text), c.ok) << c.text;
}

TEST(FormatsTest, RegistryKnowsOnlyWhatItHolds) {
  const FormatRegistry& def = DefaultFormats();
  EXPECT_TRUE(def.ContainsName("date-time"));
  EXPECT_FALSE(def.ContainsName("date"));
  EXPECT_TRUE(def.Validates("date-time", "2020-01-02T03:04:05Z"));
  EXPECT_FALSE(def.Validates("date-time", "yesterday"));
  // An unknown format fails even for text that the known date-time check would accept.
  EXPECT_FALSE(def.Validates("uuid", "2020-01-02T03:04:05Z"));

  // A default-constructed registry starts empty, unlike DefaultFormats.
  FormatRegistry empty;
  EXPECT_FALSE(empty.ContainsName("date-time"));
  FormatRegistry custom;
  // Only captureless lambdas fit here, since Check is a plain function pointer.
  custom.Add("even", [](std::string_view s) { return s.size() % 2 == 0; });
  EXPECT_TRUE(custom.Validates("even", "ab"));
  // Adding under the same name replaces the first check, so the same text now fails.
  custom.Add("even", [](std::string_view) { return false; });
  EXPECT_FALSE(custom.Validates("even", "ab"));
}

}  // namespace
}  // namespace qi::platform::runtime
