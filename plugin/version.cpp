/*
 * Parses and prints semantic versions. ParseSemVer first cuts off the build part at the first '+',
 * then the pre-release part at the first '-', then requires exactly three numbers. Each number
 * must be canonical and fit in 64 bits; String rebuilds the dotted text from the parsed parts.
 */
#include "plugin/version.h"

#include <charconv>

namespace qi::plugin {
namespace {

// The empty text is rejected, so empty parts never count as numbers.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only ASCII letters, digits and '-'; the empty text fails, which rejects "a..b" and a trailing
// '-' or '+'.
bool IdentifierChars(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<uint64_t> Number(std::string_view s) {
  // "0" passes but "01" does not; from_chars then rejects values above 2^64-1, such as
  // "99999999999999999999".
  if (!AllDigits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty pieces are kept: "a..b" gives "a", "" and "b", and "" gives one empty piece, so callers
// see every empty part.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t i = s.find(sep, start);
    out.push_back(s.substr(start, i == std::string_view::npos ? std::string_view::npos : i - start));
    if (i == std::string_view::npos) return out;
    start = i + 1;
  }
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '.';
    out += parts[i];
  }
  return out;
}

}  // namespace

// Parsing rejects leading zeros, so printing a parsed version gives back its input text.
std::string SemVer::String() const {
  std::string out = std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
  if (!Pre.empty()) out += "-" + Join(Pre);
  if (!Build.empty()) out += "+" + Join(Build);
  return out;
}

std::optional<SemVer> ParseSemVer(std::string_view text) {
  SemVer v;
  std::string_view core = text;
  // '+' is handled first so a hyphen inside the build part ("exp-sha") is not taken as the start
  // of a pre-release.
  size_t plus = core.find('+');
  if (plus != std::string_view::npos) {
    for (auto part : Split(core.substr(plus + 1), '.')) {
      if (!IdentifierChars(part)) return std::nullopt;
      v.Build.emplace_back(part);
    }
    core = core.substr(0, plus);
  }
  size_t dash = core.find('-');
  if (dash != std::string_view::npos) {
    for (auto part : Split(core.substr(dash + 1), '.')) {
      if (!IdentifierChars(part)) return std::nullopt;
      // Numeric pre-release identifiers must not have leading zeros ("01" fails); build
      // identifiers may.
      if (AllDigits(part) && part.size() > 1 && part[0] == '0') return std::nullopt;
      v.Pre.emplace_back(part);
    }
    core = core.substr(0, dash);
  }
  auto nums = Split(core, '.');
  // "-1.2.3" ends here: its pre-release takes everything after the first '-', leaving an empty
  // core that splits into one part.
  if (nums.size() != 3) return std::nullopt;
  auto major = Number(nums[0]), minor = Number(nums[1]), patch = Number(nums[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.Major = *major;
  v.Minor = *minor;
  v.Patch = *patch;
  return v;
}

}  // namespace qi::plugin
