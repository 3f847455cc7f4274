#include "plugin/commands/shared/cells.h"

#include <cstdlib>

#include "platform/json/json.h"

namespace qi::plugin::commands::shared {

std::string Text(const std::optional<std::string>& value) { return value ? *value : std::string(kAbsent); }

namespace {

// Rewrites "d.ddde[+-]x" as plain decimal digits.
std::string Expand(const std::string& text) {
  size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  int exponent = std::atoi(text.c_str() + e + 1);
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  int point = 0;  // digits before the decimal point in the mantissa
  bool seen_point = false;
  for (char c : mantissa) {
    if (c == '.') {
      seen_point = true;
      continue;
    }
    digits += c;
    if (!seen_point) ++point;
  }
  point += exponent;
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return negative ? "-" + out : out;
}

}  // namespace

std::string Number(double value) {
  auto text = platform::json::FormatNumber(value);
  if (!text) return std::string(kAbsent);
  return Expand(*text);
}

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : std::string(kAbsent); }

std::string Bool(const std::optional<bool>& value) {
  if (!value) return std::string(kAbsent);
  return *value ? "true" : "false";
}

std::string Date(const platform::time::DateTime& value) { return platform::time::FormatMillis(value); }

std::string Date(const std::optional<platform::time::DateTime>& value) {
  return value ? Date(*value) : std::string(kAbsent);
}

std::string Join(const std::vector<std::string>& items) {
  if (items.empty()) return std::string(kAbsent);
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += items[i];
  }
  return out;
}

std::string Join(const std::optional<std::vector<std::string>>& items) {
  return items ? Join(*items) : std::string(kAbsent);
}

namespace {

// The length of the white-space character at text[i], or 0 when none
// stands there: the ASCII blanks and the other Unicode white space (no-break
// space, the en and em spaces, the line and paragraph separators, the
// ideographic space, ...), so that a list pasted from a document splits as
// it reads.
size_t BlankAt(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const unsigned b0 = byte(i);
  if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
  if (b0 == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (b0 == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;     // U+1680
  if (b0 == 0xE2 && byte(i + 1) == 0x80) {
    const unsigned b2 = byte(i + 2);
    if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;  // U+2000-200A, 2028, 2029, 202F
  }
  if (b0 == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;  // U+205F
  if (b0 == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
  return 0;
}

}  // namespace

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    for (size_t n; i < text.size() && (n = BlankAt(text, i)) != 0;) i += n;
    size_t start = i;
    while (i < text.size() && BlankAt(text, i) == 0) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace qi::plugin::commands::shared
