/*
 * Tests how token requests become form fields, the texts of every token error kind, and the kind
 * lookup through Error::As.
 */
#include "sdk/authentication/token/token.h"

#include <gtest/gtest.h>

namespace qi::sdk::authentication::token {
namespace {

using platform::url::Values;

// Each case holds a copy of a request built below, together with the exact fields it must produce.
TEST(TokenRequestForm, Fields) {
  struct Case {
    TokenRequest request;
    Values want;
  };
  TokenRequest refresh = NewTokenRequest("refresh_token");
  refresh.SetTokenParam("refresh_token", "R");

  TokenRequest both = NewTokenRequest("refresh_token");
  both.SetResponseType({"cloud_iam", "uaa"});

  TokenRequest twice = NewTokenRequest("iam_token");
  twice.SetTokenParam("iam_token", "first");
  twice.SetTokenParam("iam_token", "second");

  // The options set parameters named "grant_type" and "response_type", which SetValue writes after
  // the grant and the response-type list, so "password" and "custom" win. The null option is
  // skipped.
  TokenRequest overriding = NewTokenRequest("refresh_token");
  overriding.SetResponseType({"uaa"});
  overriding.WithOption([](TokenRequest& r) { r.SetTokenParam("grant_type", "password"); })
      .WithOption([](TokenRequest& r) { r.SetTokenParam("response_type", "custom"); })
      .WithOption(nullptr);

  const Case cases[] = {
      {refresh, {{"grant_type", {"refresh_token"}}, {"response_type", {""}}, {"refresh_token", {"R"}}}},
      {both, {{"grant_type", {"refresh_token"}}, {"response_type", {"cloud_iam,uaa"}}}},
      {twice, {{"grant_type", {"iam_token"}}, {"response_type", {""}}, {"iam_token", {"second"}}}},
      {overriding, {{"grant_type", {"password"}}, {"response_type", {"custom"}}}},
  };
  for (const auto& c : cases) {
    // The form starts with a stale two-value grant_type and an unrelated "other" field. SetValue
    // must replace the former whole and keep the latter.
    Values v{{"grant_type", {"old", "older"}}, {"other", {"kept"}}};
    c.request.SetValue(v);
    Values want = c.want;
    want["other"] = {"kept"};
    EXPECT_EQ(v, want) << c.request.GrantType();
  }
}

TEST(TokenErrors, Texts) {
  // A Status error with status 502 and the body "<html>"; its text comes from the REST library.
  common::rest::Error rest_error{common::rest::Error::Kind::Status, "", common::rest::ErrorResponse{502, "<html>"}, false};
  // A refresh-expiry error adds no prefix, so an empty description gives an empty text.
  const std::pair<Error, std::string> cases[] = {
      {InvalidTokenError{"expired"}, "Invalid token: expired"},
      {RefreshTokenExpiryError{""}, ""},
      {RefreshTokenExpiryError{"Refresh token expired"}, "Refresh token expired"},
      {ServerError{400, "X", "Y"}, "Remote server error. Status code: 400, error code: X, message: Y"},
      {InvalidGrantTypeError{"D"}, "Invalid grant type: D"},
      {ExternalAuthenticationError{"K", "E"}, "External authentication failed. Error code: K, message: E"},
      {rest_error, "Error response from server. Status code: 502; message: <html>"},
  };
  for (const auto& [error, want] : cases) EXPECT_EQ(error.Text(), want);

  // As gives nullptr for any alternative the error does not hold.
  Error e = ServerError{500, "C", "D"};
  ASSERT_NE(e.As<ServerError>(), nullptr);
  EXPECT_EQ(e.As<ServerError>()->StatusCode, 500);
  EXPECT_EQ(e.As<InvalidTokenError>(), nullptr);
  EXPECT_EQ(e.As<common::rest::Error>(), nullptr);
}

}  // namespace
}  // namespace qi::sdk::authentication::token
