// Points in time with a zone offset, RFC 3339 read and write forms, durations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qi::platform::time {

// Nanoseconds, signed 64-bit.
using Duration = int64_t;
constexpr Duration kNanosecond = 1;
constexpr Duration kMillisecond = 1000000;
constexpr Duration kSecond = 1000000000;

// Calendar fields of a point in time, as seen in its own zone offset.
struct Civil {
  int64_t year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int32_t nanos = 0;
};

// A point in time (seconds since 1970-01-01T00:00:00Z plus nanoseconds) and
// the zone offset it was read or made in. The zero value is
// 0001-01-01T00:00:00Z.
struct DateTime {
  int64_t unix_seconds = -62135596800;  // 0001-01-01T00:00:00Z
  int32_t nanos = 0;                    // 0..999999999
  int32_t offset_seconds = 0;           // east of UTC

  bool IsZero() const { return unix_seconds == -62135596800 && nanos == 0; }
  // Same instant and same offset.
  bool operator==(const DateTime& o) const = default;
  // Same instant, whatever the offsets.
  bool Equal(const DateTime& o) const { return unix_seconds == o.unix_seconds && nanos == o.nanos; }
  Civil ToCivil() const;
};

DateTime Zero();
DateTime FromUnix(int64_t seconds, int32_t nanos = 0, int32_t offset_seconds = 0);
// Calendar fields in the given offset; nullopt when a field is out of range
// (month 13, day 31 of April, hour 24, ...).
std::optional<DateTime> FromCivil(const Civil& c, int32_t offset_seconds = 0);
// Now, in UTC.
DateTime Now();
// Now, in the machine's local zone offset.
DateTime NowLocal();
// The same instant in the machine's local zone offset.
DateTime ToLocal(const DateTime& t);
// Nanoseconds from a to b.
Duration Sub(const DateTime& b, const DateTime& a);

// One accepted text shape: date "T" hours ":" minutes [":" seconds [fraction]] [zone].
struct Layout {
  bool seconds = true;       // ":" seconds present
  int min_fraction = 0;      // digits after "." when present
  int max_fraction = 9;      // -1: any number of digits
  bool fraction_required = false;
  enum class Zone { Required, Absent, ZOnly } zone = Zone::Required;
  bool lower_case = false;   // accept "t" and "z" as well
};

// Reads text that must match the layout entirely. On failure returns nullopt
// and, when error is given, a reason such as
//   parsing time "x" as "2006-01-02T15:04:05Z07:00": cannot parse "x" as "2006"
//   parsing time "2020-13-01T00:00:00Z": month out of range
std::optional<DateTime> Parse(std::string_view text, const Layout& layout, std::string* error = nullptr);

// RFC 3339 as JSON date-times are read: seconds, optional fraction of any
// length, "Z" or a numeric offset.
std::optional<DateTime> ParseRFC3339(std::string_view text, std::string* error = nullptr);

// "2006-01-02T15:04:05.999999999Z07:00": the fraction only when not zero,
// trailing zeros dropped. nullopt when the year lies outside 0..9999.
std::optional<std::string> FormatRFC3339Nano(const DateTime& t);
// "2006-01-02T15:04:05Z07:00": whole seconds.
std::string FormatRFC3339(const DateTime& t);
// "2006-01-02T15:04:05.000Z07:00": exactly three fraction digits, cut off not
// rounded; years beyond 9999 with all their digits.
std::string FormatMillis(const DateTime& t);

}  // namespace qi::platform::time
