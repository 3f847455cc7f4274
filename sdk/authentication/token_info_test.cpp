/*
 * Tests reading claims from the middle segment of an access token into the IAM and UAA records. It
 * covers the full IAM claim set, a stored "Bearer " prefix, the letter-case fallback for member
 * names and a null time claim. It also checks that any unreadable segment or claim gives an
 * all-empty record.
 */
#include "sdk/authentication/token_info.h"

#include <gtest/gtest.h>

#include "platform/base64/base64.h"

namespace qi::sdk::authentication {
namespace {

namespace ptime = platform::time;

// Builds a three-piece token from fixed outer pieces around the claims, encoded as base64url
// without padding; only the middle piece is read.
std::string Token(const std::string& claims) {
  return "eyJhbGciOiJIUzI1NiJ9." + platform::base64::EncodeRawURL(claims) + ".c2ln";
}

TEST(TokenInfo, ReadsIAMClaims) {
  std::string token = Token(R"({"iam_id":"ux7q2m4","id":"i","realmid":"r","identifier":"idf",
      "given_name":"Ilsa","family_name":"Marrowend","name":"Ilsa Marrowend","email":"ilsa@example.com",
      "account":{"bss":"acc1","upz":"upz1","valid":true},"sub":"ilsa@example.com","sub_type":"ServiceId",
      "iss":"issuer","grant_type":"password","scope":"openid","exp":1700000000,"iat":1699996400,"extra":[1]})");
  // The "Bearer " prefix lies before the first dot, in the piece that DecodeAccessToken drops, so
  // both forms read alike.
  for (const std::string& stored : {token, "Bearer " + token}) {
    IAMTokenInfo info = NewIAMTokenInfo(stored);
    EXPECT_EQ(info.IAMID, "ux7q2m4");
    EXPECT_EQ(info.ID, "i");
    EXPECT_EQ(info.RealmID, "r");
    EXPECT_EQ(info.Identifier, "idf");
    EXPECT_EQ(info.Firstname, "Ilsa");
    EXPECT_EQ(info.Lastname, "Marrowend");
    EXPECT_EQ(info.Fullname, "Ilsa Marrowend");
    EXPECT_EQ(info.UserEmail, "ilsa@example.com");
    EXPECT_EQ(info.Accounts, (AccountsInfo{"acc1", "upz1", true}));
    EXPECT_EQ(info.Subject, "ilsa@example.com");
    EXPECT_EQ(info.SubjectType, "ServiceId");
    EXPECT_EQ(info.Issuer, "issuer");
    EXPECT_EQ(info.GrantType, "password");
    EXPECT_EQ(info.Scope, "openid");
    // Equal compares the instant, and the offset check confirms the time was moved into the local
    // zone.
    EXPECT_TRUE(info.Expiry.Equal(ptime::FromUnix(1700000000)));
    EXPECT_EQ(info.Expiry.offset_seconds, ptime::ToLocal(ptime::FromUnix(1700000000)).offset_seconds);
    EXPECT_TRUE(info.IssueAt.Equal(ptime::FromUnix(1699996400)));
  }
}

TEST(TokenInfo, ReadsUAAClaimsWithLetterCaseFallback) {
  // "USER_NAME" matches "user_name" only by the letter-case fallback. A null "exp" reads as 0,
  // that is 1970, while the missing "iat" keeps the zero DateTime, which IsZero tells apart from
  // 1970.
  UAATokenInfo info = NewUAATokenInfo(Token(R"({"USER_NAME":"u","email":"e","user_id":"g","exp":null})"));
  EXPECT_EQ(info.Username, "u");
  EXPECT_EQ(info.Email, "e");
  EXPECT_EQ(info.UserGUID, "g");
  EXPECT_TRUE(info.Expiry.Equal(ptime::FromUnix(0)));
  EXPECT_TRUE(info.IssueAt.IsZero());
}

TEST(TokenInfo, UnreadableTokensGiveEmptyClaims) {
  // These cases cover no dots, only two pieces, a padded standard-base64 segment, text that is not
  // JSON, trailing text after the value, a fractional or text "exp", a numeric "email", a list
  // instead of an object, and deep nesting.
  const std::string cases[] = {
      "",
      "abc",
      "a." + platform::base64::EncodeRawURL(R"({"email":"x"})"),  // two pieces only
      "a." + platform::base64::EncodeStd(R"({"email":"xy"})") + ".s",  // padded segment
      Token("not json"),
      Token(R"({"email":"x"} trailing)"),
      Token(R"({"email":"x","exp":1.5})"),
      Token(R"({"email":"x","exp":"1700000000"})"),
      Token(R"({"email":5})"),
      Token(R"(["email"])"),
      // A stored token is read by every command: claims nested beyond any
      // reader's bound must not take the plug-in down.
      Token(R"({"email":"x","deep":)" + std::string(400000, '[') + std::string(400000, ']') + "}"),
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewIAMTokenInfo(c), IAMTokenInfo{}) << c.substr(0, 80);
    EXPECT_EQ(NewUAATokenInfo(c), UAATokenInfo{}) << c.substr(0, 80);
  }
  // A claim that only the IAM record reads spoils only the IAM record.
  std::string wrong_account = Token(R"({"email":"x","account":"acc"})");
  EXPECT_EQ(NewIAMTokenInfo(wrong_account), IAMTokenInfo{});
  EXPECT_EQ(NewUAATokenInfo(wrong_account).Email, "x");
  // Two pieces give an empty string, not nullopt, while a padded segment is invalid base64url and
  // gives nullopt.
  EXPECT_EQ(DecodeAccessToken("a.b"), std::string());
  EXPECT_EQ(DecodeAccessToken("a.Zg==.c"), std::nullopt);
}

// A null "account" keeps the default AccountsInfo: empty IDs and Valid false.
TEST(TokenInfo, MissingAccountGivesEmptyIdsAndNotValid) {
  IAMTokenInfo info = NewIAMTokenInfo(Token(R"({"email":"x","account":null})"));
  EXPECT_EQ(info.UserEmail, "x");
  EXPECT_EQ(info.Accounts, AccountsInfo{});
}

}  // namespace
}  // namespace qi::sdk::authentication
