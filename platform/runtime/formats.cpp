/*
 * Keeps named text checks in a list searched by exact name, and supplies the RFC 3339 date-time
 * check held by the shared default registry. Add keeps at most one entry per name, so ContainsName
 * and Validates each see a single check per name, and an unknown name simply fails validation.
 */
#include "platform/runtime/formats.h"

namespace qi::platform::runtime {

// A repeated name overwrites the check in place, keeping the entry's position and the names
// unique.
void FormatRegistry::Add(std::string name, Check check) {
  for (auto& [n, c] : formats_) {
    if (n == name) {
      c = check;
      return;
    }
  }
  formats_.emplace_back(std::move(name), check);
}

bool FormatRegistry::ContainsName(std::string_view name) const {
  for (const auto& f : formats_) {
    if (f.first == name) return true;
  }
  return false;
}

bool FormatRegistry::Validates(std::string_view name, std::string_view text) const {
  for (const auto& [n, check] : formats_) {
    if (n == name) return check(text);
  }
  return false;
}

namespace {

// Reads exactly n digits at pos; -1 when they are not all digits.
int Digits(std::string_view s, size_t pos, size_t n) {
  // Checked before any index so a short text yields -1 instead of reading past its end; callers
  // reject -1 like any out-of-range field.
  if (pos + n > s.size()) return -1;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 is leap, 1900 is not (divisible by 100), 2000 is (divisible by 400); month must already
  // be 1..12.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool IsDateTime(std::string_view s) {
  // yyyy-mm-ddThh:mm:ss
  if (s.size() < 20) return false;
  // The shortest accepted form, "2020-01-02T03:04:05Z", has exactly 20 characters, so every fixed
  // position read below exists.
  int year = Digits(s, 0, 4), month = Digits(s, 5, 2), day = Digits(s, 8, 2);
  int hour = Digits(s, 11, 2), minute = Digits(s, 14, 2), second = Digits(s, 17, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || minute < 0 || second < 0) return false;
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't') || s[13] != ':' || s[16] != ':') return false;
  // Comes after the month range test, since DaysIn indexes its table by month.
  if (day > DaysIn(year, month) || hour > 23 || minute > 59 || second > 59) return false;
  size_t pos = 19;
  if (s[pos] == '.') {
    size_t start = ++pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    if (pos == start) return false;
  }
  if (pos >= s.size()) return false;
  // With "Z" at pos 19, the text must end there: size 20.
  if (s[pos] == 'Z' || s[pos] == 'z') return pos + 1 == s.size();
  if (s[pos] != '+' && s[pos] != '-') return false;
  int oh = Digits(s, pos + 1, 2), om = Digits(s, pos + 4, 2);
  // The offset is exactly six characters, so "+02:00" at pos 19 needs size 25; "+0200" fails the
  // ':' and length tests.
  return pos + 6 == s.size() && s[pos + 3] == ':' && oh >= 0 && oh <= 23 && om >= 0 && om <= 59;
}

const FormatRegistry& DefaultFormats() {
  // Built once on first call as a function-local static and shared by every caller afterwards.
  static const FormatRegistry registry({{"date-time", &IsDateTime}});
  return registry;
}

}  // namespace qi::platform::runtime
