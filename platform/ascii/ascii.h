// Letter case of ASCII text, the one case rule of the plug-in's names, tags,
// settings, keys and hexadecimal digits: "A"-"Z" and "a"-"z" change, every
// other byte (UTF-8 included) is kept; and the values of hexadecimal digits.
// Independent of the C library's locale.
#pragma once

#include <string>
#include <string_view>

namespace qi::platform::ascii {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// The value of a hexadecimal digit ("0"-"9", "a"-"f", "A"-"F"); -1 for any
// other byte.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// Whether a and b are the same but for the letter case of ASCII letters (the
// rule of header names). JSON keys fold more: json::EqualFold also matches
// the Latin-1 and Latin Extended-A pairs, as the records' readers must.
constexpr bool EqualFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace qi::platform::ascii
