// Base64 in the two alphabets the plug-in needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qi::platform::base64 {

// Standard alphabet with "=" padding (HTTP Basic credentials).
std::string EncodeStd(std::string_view data);
std::optional<std::string> DecodeStd(std::string_view text);

// URL alphabet ("-" and "_") without padding (token segments). Decoding
// rejects padding and characters outside the alphabet.
std::string EncodeRawURL(std::string_view data);
std::optional<std::string> DecodeRawURL(std::string_view text);

}  // namespace qi::platform::base64
