/*
 * Encodes bytes as base64 text and decodes it back, in the standard alphabet with "=" padding or
 * the URL alphabet without. Encode packs each three bytes into a 24-bit number and emits four
 * 6-bit indexes into the alphabet. Decode maps characters back to 6-bit values through a table
 * built from the same alphabet and shifts them into bytes. It returns nullopt for any bad length,
 * character or nonzero leftover bit.
 */
#include "platform/base64/base64.h"

#include <array>
#include <cstdint>

namespace qi::platform::base64 {
namespace {

constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kURL[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Encode(std::string_view data, const char* alphabet, bool pad) {
  std::string out;
  // Four characters per started group of three bytes: 4 bytes give (4+2)/3*4 = 8, the padded
  // length.
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    out += alphabet[n & 63];
  }
  size_t rest = data.size() - i;
  if (rest == 1) {
    // A lone last byte gives two characters: "f" (0x66) makes n = 0x660000, indexes 25 and 32, so
    // "Zg", then "==" when padded.
    uint32_t n = uint8_t(data[i]) << 16;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    if (pad) out += "==";
  } else if (rest == 2) {
    uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    if (pad) out += "=";
  }
  return out;
}

std::optional<std::string> Decode(std::string_view text, const char* alphabet, bool pad) {
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[uint8_t(alphabet[i])] = i;
  if (pad) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pads = 0;
    while (pads < 2 && pads < text.size() && text[text.size() - 1 - pads] == '=') ++pads;
    text.remove_suffix(pads);
  }
  // One leftover character holds six bits, less than a byte, so text of length 1 mod 4 is refused,
  // as "Z" is.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = value[uint8_t(c)];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char((acc >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero, as a strict decoder requires.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string EncodeStd(std::string_view data) { return Encode(data, kStd, true); }
std::optional<std::string> DecodeStd(std::string_view text) { return Decode(text, kStd, true); }
std::string EncodeRawURL(std::string_view data) { return Encode(data, kURL, false); }
std::optional<std::string> DecodeRawURL(std::string_view text) { return Decode(text, kURL, false); }

}  // namespace qi::platform::base64
