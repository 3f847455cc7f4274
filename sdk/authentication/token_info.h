// The claims of the access tokens the host stores, read from the token's
// middle segment. No signature is checked: the claims serve display and
// routing only and decide no access.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/json/reader.h"
#include "platform/model/model.h"
#include "platform/time/time.h"

namespace qi::sdk::authentication {

// A claim of whole seconds since 1970 UTC, shown in the local zone; null
// reads as 0. Claims are read only.
struct UnixSeconds {
  static bool Null(void* t);
  static bool Int(void* t, int64_t seconds);
  static constexpr platform::json::TypeOps kOps{"integer", Null, nullptr, Int, nullptr, nullptr, nullptr, nullptr, nullptr};
};

struct AccountsInfo {
  using Self = AccountsInfo;
  std::string AccountID;     // "bss"
  std::string UpzAccountID;  // "upz"
  bool Valid = false;        // "valid"
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(AccountID, "bss", kAlways),
        QI_FIELD(UpzAccountID, "upz", kAlways),
        QI_FIELD(Valid, "valid", kAlways),
    };
  }
  bool operator==(const AccountsInfo&) const = default;
};

struct IAMTokenInfo {
  using Self = IAMTokenInfo;
  std::string IAMID;       // "iam_id"
  std::string ID;          // "id"
  std::string RealmID;     // "realmid"
  std::string Identifier;  // "identifier"
  std::string Firstname;   // "given_name"
  std::string Lastname;    // "family_name"
  std::string Fullname;    // "name"
  std::string UserEmail;   // "email"
  AccountsInfo Accounts;   // "account"
  std::string Subject;     // "sub"
  std::string SubjectType; // "sub_type"
  std::string Issuer;      // "iss"
  std::string GrantType;   // "grant_type"
  std::string Scope;       // "scope"
  platform::time::DateTime Expiry;   // "exp", in the local zone
  platform::time::DateTime IssueAt;  // "iat", in the local zone
  static constexpr auto Fields() {
    using platform::model::kAlways;
    using platform::model::Via;
    return std::tuple{
        QI_FIELD(IAMID, "iam_id", kAlways),
        QI_FIELD(ID, "id", kAlways),
        QI_FIELD(RealmID, "realmid", kAlways),
        QI_FIELD(Identifier, "identifier", kAlways),
        QI_FIELD(Firstname, "given_name", kAlways),
        QI_FIELD(Lastname, "family_name", kAlways),
        QI_FIELD(Fullname, "name", kAlways),
        QI_FIELD(UserEmail, "email", kAlways),
        QI_FIELD(Accounts, "account", kAlways),
        QI_FIELD(Subject, "sub", kAlways),
        QI_FIELD(SubjectType, "sub_type", kAlways),
        QI_FIELD(Issuer, "iss", kAlways),
        QI_FIELD(GrantType, "grant_type", kAlways),
        QI_FIELD(Scope, "scope", kAlways),
        QI_FIELD(Expiry, "exp", kAlways, Via<UnixSeconds>()),
        QI_FIELD(IssueAt, "iat", kAlways, Via<UnixSeconds>()),
    };
  }
  bool operator==(const IAMTokenInfo&) const = default;
};

struct UAATokenInfo {
  using Self = UAATokenInfo;
  std::string Username;  // "user_name"
  std::string Email;     // "email"
  std::string UserGUID;  // "user_id"
  platform::time::DateTime Expiry;   // "exp"
  platform::time::DateTime IssueAt;  // "iat"
  static constexpr auto Fields() {
    using platform::model::kAlways;
    using platform::model::Via;
    return std::tuple{
        QI_FIELD(Username, "user_name", kAlways),
        QI_FIELD(Email, "email", kAlways),
        QI_FIELD(UserGUID, "user_id", kAlways),
        QI_FIELD(Expiry, "exp", kAlways, Via<UnixSeconds>()),
        QI_FIELD(IssueAt, "iat", kAlways, Via<UnixSeconds>()),
    };
  }
  bool operator==(const UAATokenInfo&) const = default;
};

// The claims of a stored access token (a bare token, or token type, a blank
// and the token); an all-empty record when they cannot be read.
IAMTokenInfo NewIAMTokenInfo(std::string_view token);
UAATokenInfo NewUAATokenInfo(std::string_view token);

// The decoded claim segment: the second of the "."-separated pieces, read as
// base64url without padding. Empty when there are fewer than three pieces;
// nullopt when the segment is not valid base64url.
std::optional<std::string> DecodeAccessToken(std::string_view token);

}  // namespace qi::sdk::authentication
