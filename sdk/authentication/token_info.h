// The claims of the access tokens the host stores, read from the token's
// middle segment. No signature is checked: the claims serve display and
// routing only and decide no access.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/time.h"

namespace qi::sdk::authentication {

struct AccountsInfo {
  std::string AccountID;     // "bss"
  std::string UpzAccountID;  // "upz"
  bool Valid = false;        // "valid"
  bool operator==(const AccountsInfo&) const = default;
};

struct IAMTokenInfo {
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
  bool operator==(const IAMTokenInfo&) const = default;
};

struct UAATokenInfo {
  std::string Username;  // "user_name"
  std::string Email;     // "email"
  std::string UserGUID;  // "user_id"
  platform::time::DateTime Expiry;   // "exp"
  platform::time::DateTime IssueAt;  // "iat"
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
