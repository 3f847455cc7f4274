#include "sdk/authentication/token_info.h"

#include "platform/base64/base64.h"

namespace qi::sdk::authentication {

namespace ptime = platform::time;

bool UnixSeconds::Null(void* t) { return Int(t, 0); }

bool UnixSeconds::Int(void* t, int64_t seconds) {
  *static_cast<ptime::DateTime*>(t) = ptime::ToLocal(ptime::FromUnix(seconds));
  return true;
}

namespace {

// The claims of a token, read as the API's records are (each claim by the
// member of the same name, else by one whose name differs in letter case
// only) from a claim segment that must be one JSON value; an all-empty record
// when they cannot be read.
template <class Info>
Info ReadClaims(std::string_view token) {
  Info info;
  auto bytes = DecodeAccessToken(token);
  if (!bytes || bytes->empty()) return info;
  platform::model::ReadJSON(*bytes, info, nullptr, platform::json::ReadMode::kWholeText);
  return info;
}

}  // namespace

std::optional<std::string> DecodeAccessToken(std::string_view token) {
  size_t first = token.find('.');
  if (first == std::string_view::npos) return std::string();
  size_t second = token.find('.', first + 1);
  if (second == std::string_view::npos) return std::string();
  return platform::base64::DecodeRawURL(token.substr(first + 1, second - first - 1));
}

IAMTokenInfo NewIAMTokenInfo(std::string_view token) { return ReadClaims<IAMTokenInfo>(token); }

UAATokenInfo NewUAATokenInfo(std::string_view token) { return ReadClaims<UAATokenInfo>(token); }

}  // namespace qi::sdk::authentication
