#include "sdk/authentication/token_info.h"

#include <functional>
#include <vector>

#include "platform/base64/base64.h"
#include "platform/json/json.h"

namespace qi::sdk::authentication {

namespace json = platform::json;
namespace ptime = platform::time;

namespace {

// One claim: its name and how a JSON value is put into the record; false
// when the value does not fit.
template <class R>
struct Claim {
  const char* name;
  std::function<bool(R&, const json::Value&)> set;
};

template <class R>
Claim<R> Text(const char* name, std::string R::*member) {
  return {name, [member](R& r, const json::Value& v) {
            if (v.is_null()) return true;
            if (!v.is_string()) return false;
            r.*member = v.text();
            return true;
          }};
}

template <class R>
Claim<R> Flag(const char* name, bool R::*member) {
  return {name, [member](R& r, const json::Value& v) {
            if (v.is_null()) return true;
            if (!v.is_bool()) return false;
            r.*member = v.as_bool();
            return true;
          }};
}

// Whole seconds since 1970 UTC, shown in the local zone; null reads as 0.
template <class R>
Claim<R> Seconds(const char* name, ptime::DateTime R::*member) {
  return {name, [member](R& r, const json::Value& v) {
            int64_t seconds = 0;
            if (!v.is_null()) {
              auto i = v.as_int64();
              if (!i) return false;
              seconds = *i;
            }
            r.*member = ptime::ToLocal(ptime::FromUnix(seconds));
            return true;
          }};
}

// Fills r from an object's members in their order; each member goes to the
// claim of the same name, else to one whose name differs in letter case only.
template <class R>
bool Fill(R& r, const json::Value& object, const std::vector<Claim<R>>& claims) {
  if (object.is_null()) return true;
  if (!object.is_object()) return false;
  for (const auto& [key, value] : object.object()) {
    const Claim<R>* match = nullptr;
    for (const auto& c : claims) {
      if (key == c.name) {
        match = &c;
        break;
      }
    }
    if (match == nullptr) {
      for (const auto& c : claims) {
        if (json::EqualFold(key, c.name)) {
          match = &c;
          break;
        }
      }
    }
    if (match != nullptr && !match->set(r, value)) return false;
  }
  return true;
}

std::optional<json::Value> Claims(std::string_view token) {
  auto bytes = DecodeAccessToken(token);
  if (!bytes || bytes->empty() || !json::IsValid(*bytes)) return std::nullopt;
  return json::Parse(*bytes);
}

const std::vector<Claim<AccountsInfo>>& AccountClaims() {
  static const std::vector<Claim<AccountsInfo>> claims = {
      Text("bss", &AccountsInfo::AccountID),
      Text("upz", &AccountsInfo::UpzAccountID),
      Flag("valid", &AccountsInfo::Valid),
  };
  return claims;
}

}  // namespace

std::optional<std::string> DecodeAccessToken(std::string_view token) {
  size_t first = token.find('.');
  if (first == std::string_view::npos) return std::string();
  size_t second = token.find('.', first + 1);
  if (second == std::string_view::npos) return std::string();
  return platform::base64::DecodeRawURL(token.substr(first + 1, second - first - 1));
}

IAMTokenInfo NewIAMTokenInfo(std::string_view token) {
  auto doc = Claims(token);
  if (!doc) return {};
  using R = IAMTokenInfo;
  static const std::vector<Claim<R>> claims = {
      Text("iam_id", &R::IAMID),
      Text("id", &R::ID),
      Text("realmid", &R::RealmID),
      Text("identifier", &R::Identifier),
      Text("given_name", &R::Firstname),
      Text("family_name", &R::Lastname),
      Text("name", &R::Fullname),
      Text("email", &R::UserEmail),
      {"account", [](R& r, const json::Value& v) { return Fill(r.Accounts, v, AccountClaims()); }},
      Text("sub", &R::Subject),
      Text("sub_type", &R::SubjectType),
      Text("iss", &R::Issuer),
      Text("grant_type", &R::GrantType),
      Text("scope", &R::Scope),
      Seconds("exp", &R::Expiry),
      Seconds("iat", &R::IssueAt),
  };
  IAMTokenInfo info;
  if (!Fill(info, *doc, claims)) return {};
  return info;
}

UAATokenInfo NewUAATokenInfo(std::string_view token) {
  auto doc = Claims(token);
  if (!doc) return {};
  using R = UAATokenInfo;
  static const std::vector<Claim<R>> claims = {
      Text("user_name", &R::Username),
      Text("email", &R::Email),
      Text("user_id", &R::UserGUID),
      Seconds("exp", &R::Expiry),
      Seconds("iat", &R::IssueAt),
  };
  UAATokenInfo info;
  if (!Fill(info, *doc, claims)) return {};
  return info;
}

}  // namespace qi::sdk::authentication
