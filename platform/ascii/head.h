// Outside text of any length quoted in an error text or a message: a head
// of it, and how much was left out. A 10 MB number in an answer then gives
// a line of about a hundred characters, not one of 10 MB.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qi::platform::ascii {

// How many characters of a text a quote shows.
inline constexpr size_t kHeadLength = 100;

// The offset of the character after the one at i: a UTF-8 lead byte and
// as many continuation bytes after it as it announces and has, so that no
// character is cut; any other byte is a character of its own.
inline size_t NextCharacter(std::string_view text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC0 && lead < 0xE0 ? 1 : 0;
  for (; more > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; --more) ++i;
  return i;
}

// The text when it has at most limit characters; else its first limit
// characters, "…" and the number of characters left out in parentheses:
// "1234…(+9900)".
inline std::string Head(std::string_view text, size_t limit = kHeadLength) {
  if (text.size() <= limit) return std::string(text);
  size_t end = 0;
  for (size_t n = 0; end < text.size() && n < limit; ++n) end = NextCharacter(text, end);
  if (end == text.size()) return std::string(text);
  size_t left = 0;
  for (size_t i = end; i < text.size(); i = NextCharacter(text, i)) ++left;
  std::string out(text.substr(0, end));
  out += "\u2026(+";
  out += std::to_string(left);
  out += ')';
  return out;
}

}  // namespace qi::platform::ascii
