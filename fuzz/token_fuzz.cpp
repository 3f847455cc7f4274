// The claims of a stored access token, read on every command: any token,
// and any claims text inside a well-formed token, reads without crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base64/base64.h"
#include "sdk/authentication/token_info.h"

namespace auth = qi::sdk::authentication;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)auth::NewIAMTokenInfo(text);
  (void)auth::NewUAATokenInfo(text);
  const std::string token = "Bearer eyJhbGciOiJIUzI1NiJ9." + qi::platform::base64::EncodeRawURL(text) + ".c2ln";
  (void)auth::NewIAMTokenInfo(token);
  (void)auth::NewUAATokenInfo(token);
  return 0;
}
