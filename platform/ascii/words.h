// Scanning text eight bytes at a time: a word read from the text gives, in
// the high bit of each of its bytes, whether that byte is of a kind asked
// for. Where a flag comes out wrong (a borrow passing up the word) a right
// flag sits below it, so the lowest flag, the first such byte of the text, is
// always right. Used on little-endian machines only (kWordScan); elsewhere
// the callers go byte by byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qi::platform::ascii::words {

constexpr bool kWordScan = std::endian::native == std::endian::little;
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// The eight bytes at at.
inline uint64_t Word(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Bytes below limit (limit at most 0x80).
constexpr uint64_t Below(uint64_t word, unsigned char limit) { return (word - kOnes * limit) & ~word & kHighs; }

// Bytes equal to c.
constexpr uint64_t Equal(uint64_t word, unsigned char c) { return Below(word ^ (kOnes * c), 1); }

// Bytes of 0x80 and above: the bytes of UTF-8's multi-byte characters.
constexpr uint64_t High(uint64_t word) { return word & kHighs; }

// The offset in the word of its first flagged byte; flags not 0.
inline int First(uint64_t flags) { return std::countr_zero(flags) / 8; }

// Bytes that are not printable ASCII: control characters, DEL and the bytes
// of multi-byte characters.
constexpr uint64_t NotPrintable(uint64_t word) { return Below(word, 0x20) | Equal(word, 0x7f) | High(word); }

// The number of printable ASCII bytes text starts with.
inline size_t PrintablePrefix(std::string_view text) {
  size_t i = 0;
  if constexpr (kWordScan) {
    for (; text.size() - i >= 8; i += 8) {
      if (uint64_t flags = NotPrintable(Word(text.data() + i))) return i + static_cast<size_t>(First(flags));
    }
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20 && static_cast<unsigned char>(text[i]) < 0x7f) ++i;
  return i;
}

}  // namespace qi::platform::ascii::words
