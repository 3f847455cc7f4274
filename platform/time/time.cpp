/*
 * Converts between DateTime values (Unix seconds, nanoseconds and a zone offset in seconds) and
 * calendar fields, and parses and formats fixed RFC 3339-style texts. The day-count helpers work
 * in 400-year eras of 146097 days and start each year in March, so the leap day is the last day of
 * a year. Parse moves one cursor through the text and checks each element in a fixed order. It
 * checks all syntax before any range, then builds the value through FromCivil, which checks the
 * fields again. The formatters all share Base for the date and time, then add their own fraction
 * and zone.
 */
#include "platform/time/time.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/ascii/ascii.h"
#include "platform/ascii/head.h"

namespace qi::platform::time {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the last months of the year before: 2000-02-29 is computed as
  // day 365 of shifted year 1999.
  y -= m <= 2;
  // Division rounded toward minus infinity for negative years: y = -1 gives (-1 - 399) / 400 = -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the shifted year from 1 March: March 1 gives (0 + 2) / 5 + 0 = 0, and February 29 gives
  // (1683 + 2) / 5 + 28 = 365.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: era 4 and doe 135080 give 584388 + 135080 - 719468 = 0, so the epoch is day 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections remove the leap days inside the era, which keeps yoe in 0..399 even on the
  // last day of a 400-year era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March shift so that January and February belong to the following year again.
  y += m <= 2;
}

// Requires month in 1..12 because the table is indexed without a check; callers check the month
// first.
int DaysIn(int64_t year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

// Rounds toward minus infinity: FloorDiv(-1, 86400) is 0 - 1 = -1, so one second before the epoch
// falls on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The sign comes before the zero padding, and width counts digits only: -5 with width 4 gives
// "-0005".
void AppendPadded(std::string& out, int64_t v, int width) {
  if (v < 0) {
    out += '-';
    v = -v;
  }
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  const size_t n = static_cast<size_t>(end - digits);
  if (n < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - n, '0');
  out.append(digits, n);
}

// Seconds in the offset are dropped: 19800 gives "+05:30", and 0 gives "Z" instead of "+00:00".
void AppendZone(std::string& out, int32_t offset) {
  if (offset == 0) {
    out += 'Z';
    return;
  }
  out += offset < 0 ? '-' : '+';
  int32_t a = offset < 0 ? -offset : offset;
  AppendPadded(out, a / 3600, 2);
  out += ':';
  AppendPadded(out, (a / 60) % 60, 2);
}

std::string Base(const DateTime& t) {
  Civil c = t.ToCivil();
  std::string out;
  out.reserve(32);
  AppendPadded(out, c.year, 4);
  out += '-';
  AppendPadded(out, c.month, 2);
  out += '-';
  AppendPadded(out, c.day, 2);
  out += 'T';
  AppendPadded(out, c.hour, 2);
  out += ':';
  AppendPadded(out, c.minute, 2);
  out += ':';
  AppendPadded(out, c.second, 2);
  return out;
}

// Rebuilds a text describing the layout, for error messages only. Seconds with an optional
// fraction of up to 3 digits give "2006-01-02T15:04:05.999"; a required fraction of exactly 3
// gives ".000" instead.
std::string LayoutText(const Layout& l) {
  std::string s = "2006-01-02T15:04";
  if (l.seconds) {
    s += ":05";
    if (l.fraction_required && l.min_fraction == l.max_fraction && l.min_fraction > 0) {
      s += '.';
      s.append(static_cast<size_t>(l.min_fraction), '0');
    } else if (!l.fraction_required && l.max_fraction > 0) {
      s += '.';
      s.append(static_cast<size_t>(l.max_fraction), '9');
    }
  }
  if (l.zone == Layout::Zone::Required) s += "Z07:00";
  if (l.zone == Layout::Zone::ZOnly) s += "Z";
  return s;
}

// A text in an error, in double quotes; a long one (a date-time member of
// an answer holding a megabyte) by its head.
std::string Q(std::string_view s) { return "\"" + ascii::Head(s) + "\""; }

}  // namespace

Civil DateTime::ToCivil() const {
  int64_t local = unix_seconds + offset_seconds;
  // Floor division keeps secs in 0..86399 for instants before 1970 as well, so the hour is never
  // negative.
  int64_t days = FloorDiv(local, 86400);
  int64_t secs = local - days * 86400;
  Civil c;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>((secs / 60) % 60);
  c.second = static_cast<int>(secs % 60);
  c.nanos = nanos;
  return c;
}

DateTime Zero() { return DateTime{}; }

DateTime FromUnix(int64_t seconds, int32_t nanos, int32_t offset_seconds) {
  return DateTime{seconds, nanos, offset_seconds};
}

std::optional<DateTime> FromCivil(const Civil& c, int32_t offset_seconds) {
  if (c.month < 1 || c.month > 12) return std::nullopt;
  if (c.day < 1 || c.day > DaysIn(c.year, c.month)) return std::nullopt;
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) return std::nullopt;
  if (c.nanos < 0 || c.nanos > 999999999) return std::nullopt;
  int64_t days = DaysFromCivil(c.year, c.month, c.day);
  // Subtracting the offset turns local time into UTC: midnight at +01:00 on the epoch day is
  // -3600.
  int64_t secs = days * 86400 + c.hour * 3600 + c.minute * 60 + c.second - offset_seconds;
  return DateTime{secs, c.nanos, offset_seconds};
}

DateTime Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // Always in UTC; ToLocal supplies a local offset.
  return DateTime{static_cast<int64_t>(ts.tv_sec), static_cast<int32_t>(ts.tv_nsec), 0};
}

DateTime ToLocal(const DateTime& t) {
  time_t secs = static_cast<time_t>(t.unix_seconds);
  tm local{};
  DateTime out = t;
  // If localtime_r fails, the offset stays as it was in t.
  if (localtime_r(&secs, &local) != nullptr) out.offset_seconds = static_cast<int32_t>(local.tm_gmtoff);
  return out;
}

DateTime NowLocal() { return ToLocal(Now()); }

Duration Sub(const DateTime& b, const DateTime& a) {
  // The nanosecond difference may be negative; it is still correct when added to the whole
  // seconds.
  return (b.unix_seconds - a.unix_seconds) * kSecond + (b.nanos - a.nanos);
}

std::optional<DateTime> Parse(std::string_view text, const Layout& layout, std::string* error) {
  size_t pos = 0;
  // The layout's text is written only for an error: a reading tries several
  // layouts in turn and most of them fail.
  auto fail = [&](std::string_view element) -> std::optional<DateTime> {
    if (error) {
      *error = "parsing time " + Q(text) + " as " + Q(LayoutText(layout)) + ": cannot parse " + Q(text.substr(pos)) +
               " as " + Q(element);
    }
    return std::nullopt;
  };
  // The fraction part of the layout's text, when a fraction fails.
  auto fail_fraction = [&]() -> std::optional<DateTime> {
    if (!error) return std::nullopt;
    const std::string layout_text = LayoutText(layout);
    const size_t z = layout_text.find('Z');
    // 16 is the length of "2006-01-02T15:04", so this keeps the seconds-and-fraction part up to
    // the zone, for example ":05.000".
    return fail(layout_text.substr(16, z == std::string::npos ? std::string::npos : z - 16));
  };
  auto range = [&](std::string_view what) -> std::optional<DateTime> {
    if (error) *error = "parsing time " + Q(text) + ": " + std::string(what) + " out of range";
    return std::nullopt;
  };
  // Requires exactly n ASCII digits with no sign; on failure pos is left unchanged.
  auto digits = [&](int n, int& value) {
    if (pos + static_cast<size_t>(n) > text.size()) return false;
    value = 0;
    for (int k = 0; k < n; ++k) {
      char c = text[pos + static_cast<size_t>(k)];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      value = value * 10 + (c - '0');
    }
    pos += static_cast<size_t>(n);
    return true;
  };
  auto literal = [&](char c, bool fold) {
    // With fold, the lower-case form also matches; this is used only for the T and Z separators.
    if (pos < text.size() && (text[pos] == c || (fold && text[pos] == ascii::Lower(c)))) {
      ++pos;
      return true;
    }
    return false;
  };

  Civil c;
  int year = 0;
  if (!digits(4, year)) return fail("2006");
  c.year = year;
  if (!literal('-', false)) return fail("-");
  if (!digits(2, c.month)) return fail("01");
  if (!literal('-', false)) return fail("-");
  if (!digits(2, c.day)) return fail("02");
  if (!literal('T', layout.lower_case)) return fail("T");
  if (!digits(2, c.hour)) return fail("15");
  if (!literal(':', false)) return fail(":");
  if (!digits(2, c.minute)) return fail("04");
  if (layout.seconds) {
    if (!literal(':', false)) return fail(":");
    if (!digits(2, c.second)) return fail("05");
    if (pos < text.size() && text[pos] == '.') {
      size_t start = pos + 1;
      size_t end = start;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      int n = static_cast<int>(end - start);
      // At least one digit is always needed, so "00:00:00." fails. A negative max_fraction means
      // no upper limit.
      bool ok = n >= std::max(1, layout.min_fraction) && (layout.max_fraction < 0 || n <= layout.max_fraction);
      if (!ok) return fail_fraction();
      int32_t nanos = 0;
      // Only the first nine digits count and shorter fractions are padded: ".5" becomes 500000000,
      // and digits past the ninth are consumed but ignored.
      for (int k = 0; k < 9; ++k) {
        nanos *= 10;
        if (k < n) nanos += text[start + static_cast<size_t>(k)] - '0';
      }
      c.nanos = nanos;
      pos = end;
    } else if (layout.fraction_required) {
      return fail(".");
    }
  }
  int32_t offset = 0;
  switch (layout.zone) {
    case Layout::Zone::Absent:
      break;
    case Layout::Zone::ZOnly:
      if (!literal('Z', layout.lower_case)) return fail("Z");
      break;
    case Layout::Zone::Required:
      // A plain Z keeps the offset at 0.
      if (literal('Z', layout.lower_case)) break;
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        size_t save = pos;
        ++pos;
        int hh = 0, mm = 0;
        if (!digits(2, hh) || !literal(':', false) || !digits(2, mm)) {
          // Moving back makes the error quote the text from the sign onward.
          pos = save;
          return fail("Z07:00");
        }
        if (hh > 23 || mm > 59) return range("time zone offset");
        offset = sign * (hh * 3600 + mm * 60);
        break;
      }
      return fail("Z07:00");
  }
  // Text left after the zone is rejected, so a value cannot carry trailing data.
  if (pos != text.size()) {
    if (error) *error = "parsing time " + Q(text) + ": extra text: " + Q(text.substr(pos));
    return std::nullopt;
  }
  // Ranges are checked only after the whole syntax has matched, so a syntax error is reported
  // first. The month is checked before the day because DaysIn indexes its table by month.
  if (c.month < 1 || c.month > 12) return range("month");
  if (c.day < 1 || c.day > DaysIn(c.year, c.month)) return range("day");
  // The digit reader never yields negative values, so only upper bounds need checking here.
  if (c.hour > 23) return range("hour");
  if (c.minute > 59) return range("minute");
  if (c.second > 59) return range("second");
  return FromCivil(c, offset);
}

std::optional<DateTime> ParseRFC3339(std::string_view text, std::string* error) {
  Layout l;
  // A negative max_fraction lets the fraction have any number of digits.
  l.max_fraction = -1;
  return Parse(text, l, error);
}

std::optional<std::string> FormatRFC3339Nano(const DateTime& t) {
  Civil c = t.ToCivil();
  // Only years 0..9999 fit the four-digit form; FormatRFC3339 and FormatMillis do not make this
  // check.
  if (c.year < 0 || c.year > 9999) return std::nullopt;
  std::string out = Base(t);
  if (t.nanos != 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%09d", t.nanos);
    std::string frac(buf);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += '.';
    out += frac;
  }
  AppendZone(out, t.offset_seconds);
  return out;
}

std::string FormatRFC3339(const DateTime& t) {
  std::string out = Base(t);
  AppendZone(out, t.offset_seconds);
  return out;
}

std::string FormatMillis(const DateTime& t) {
  std::string out = Base(t);
  out += '.';
  // Truncated, not rounded: 999999999 nanoseconds gives ".999", and zero still gives ".000".
  AppendPadded(out, t.nanos / 1000000, 3);
  AppendZone(out, t.offset_seconds);
  return out;
}

}  // namespace qi::platform::time
