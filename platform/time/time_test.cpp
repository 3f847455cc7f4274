/*
 * Checks the time API through its public functions: civil fields with their range checks, the
 * three output forms, RFC 3339 reading, layout options and error texts, and durations with local
 * offsets. Most results are compared through FormatMillis, which always prints three fraction
 * digits and the offset.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

namespace qi::platform::time {
namespace {

TEST(Time, ZeroAndCivilRoundTrip) {
  EXPECT_TRUE(Zero().IsZero());
  EXPECT_EQ(FormatRFC3339Nano(Zero()), "0001-01-01T00:00:00Z");
  EXPECT_EQ(FormatMillis(Zero()), "0001-01-01T00:00:00.000Z");
  EXPECT_EQ(FormatMillis(FromUnix(0)), "1970-01-01T00:00:00.000Z");
  // 2024 is a leap year, so February 29 exists; 120000000 ns shows as ".120" in FormatMillis but
  // ".12" in the nano form, which drops trailing zeros, and the 7200-second offset prints as
  // +02:00.
  auto t = FromCivil({2024, 2, 29, 23, 59, 58, 120000000}, 2 * 3600);
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatMillis(*t), "2024-02-29T23:59:58.120+02:00");
  EXPECT_EQ(FormatRFC3339Nano(*t), "2024-02-29T23:59:58.12+02:00");
  EXPECT_EQ(FormatRFC3339(*t), "2024-02-29T23:59:58+02:00");
  EXPECT_FALSE(FromCivil({2023, 2, 29}));
  EXPECT_FALSE(FromCivil({2023, 13, 1}));
  // FromCivil accepts year 12345; FormatMillis writes all five digits, while FormatRFC3339Nano
  // returns nullopt for years past 9999.
  auto far = FromCivil({12345, 1, 2, 3, 4, 5, 0});
  ASSERT_TRUE(far);
  EXPECT_EQ(FormatMillis(*far), "12345-01-02T03:04:05.000Z");
  EXPECT_FALSE(FormatRFC3339Nano(*far));
}

TEST(Time, ParseRFC3339) {
  struct Case {
    std::string in;
    std::string want;  // FormatMillis of the result, or "" for a failure
  } cases[] = {
      {"2020-01-02T03:04:05Z", "2020-01-02T03:04:05.000Z"},
      {"2020-01-02T03:04:05.123456789+02:00", "2020-01-02T03:04:05.123+02:00"},
      {"2020-01-02T03:04:05.9999999999-05:30", "2020-01-02T03:04:05.999-05:30"},
      {"2020-01-02", ""},
      {"2020-13-02T03:04:05Z", ""},
      {"2020-02-30T03:04:05Z", ""},
      {"2020-01-02T25:04:05Z", ""},
      {"2020-01-02T03:04:05", ""},
      {"2020-01-02T03:04:05Zx", ""},
      {"2020-01-02t03:04:05z", ""},
  };
  // The ten-digit fraction is cut to ".999" rather than rounded up, and the lower-case input fails
  // because ParseRFC3339 does not accept "t" and "z".
  for (const auto& c : cases) {
    std::string err;
    auto t = ParseRFC3339(c.in, &err);
    if (c.want.empty()) {
      EXPECT_FALSE(t) << c.in;
      EXPECT_FALSE(err.empty());
    } else {
      ASSERT_TRUE(t) << c.in << ": " << err;
      EXPECT_EQ(FormatMillis(*t), c.want);
    }
  }
}

TEST(Time, LayoutsAndErrorTexts) {
  Layout six{.seconds = true, .min_fraction = 6, .max_fraction = 6, .fraction_required = true};
  EXPECT_TRUE(Parse("2020-01-02T03:04:05.123456Z", six));
  EXPECT_FALSE(Parse("2020-01-02T03:04:05.123Z", six));
  Layout no_zone{.seconds = true, .max_fraction = -1, .zone = Layout::Zone::Absent};
  auto t = Parse("2020-01-02T03:04:05.5", no_zone);
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatMillis(*t), "2020-01-02T03:04:05.500Z");
  Layout minutes{.seconds = false, .zone = Layout::Zone::Absent};
  t = Parse("2020-01-02T03:04", minutes);
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatMillis(*t), "2020-01-02T03:04:00.000Z");
  Layout lower{.lower_case = true};
  EXPECT_TRUE(Parse("2020-01-02t03:04:05z", lower));

  std::string err;
  EXPECT_FALSE(ParseRFC3339("x", &err));
  EXPECT_EQ(err, R"(parsing time "x" as "2006-01-02T15:04:05Z07:00": cannot parse "x" as "2006")");
  EXPECT_FALSE(ParseRFC3339("2020-13-01T00:00:00Z", &err));
  EXPECT_EQ(err, R"(parsing time "2020-13-01T00:00:00Z": month out of range)");
}

TEST(Time, LocalOffsetAndDurations) {
  auto a = FromUnix(100, 500000000);
  auto b = FromUnix(101, 0);
  // 101.0 s minus 100.5 s is 0.5 s, which is 500 ms.
  EXPECT_EQ(Sub(b, a), 500 * kMillisecond);
  auto local = ToLocal(a);
  // Equal compares only the instant, so this holds whatever the machine's offset is.
  EXPECT_TRUE(local.Equal(a));
}

}  // namespace
}  // namespace qi::platform::time
