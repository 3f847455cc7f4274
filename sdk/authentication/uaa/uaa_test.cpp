/*
 * Tests the UAA client against a local TestServer. They check the method, path, headers and form
 * body each call sends, how a token answer is decoded, and which typed error each error answer
 * becomes. Every test makes its own server and sets the next answer with Reply before it calls the
 * client. Last returns the most recent request the server received.
 */
#include "sdk/authentication/uaa/uaa.h"

#include <gtest/gtest.h>

#include "platform/http/test_server.h"

namespace qi::sdk::authentication::uaa {
namespace {

using platform::http::testing::TestServer;
namespace rest = common::rest;

TEST(UAAClient, TokenRequests) {
  TestServer server;
  server.Reply(200, R"({"access_token":"A","refresh_token":"R2","token_type":"bearer","expires_in":3600,"scope":"s"})");
  auto client = NewClient(DefaultConfig(server.URL()), rest::NewClient());

  auto r = client->GetToken(RefreshTokenRequest("R1"));
  ASSERT_TRUE(r.ok()) << r.error->Text();
  auto got = server.Last();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/oauth/token");
  // Build sets Content-Type for the form, Send adds the default Accept, and the Basic header
  // carries "cf:" from DefaultConfig.
  EXPECT_EQ(got.HeaderLines(), (std::vector<std::string>{"Accept: application/json", "Authorization: Basic Y2Y6",
                                                          "Content-Type: application/x-www-form-urlencoded"}));
  // The names come out sorted. The empty scope and the default response type are added by
  // GetToken.
  EXPECT_EQ(got.body, "grant_type=refresh_token&refresh_token=R1&response_type=uaa&scope=");
  EXPECT_EQ(r.value.AccessToken, "A");
  EXPECT_EQ(r.value.RefreshToken, "R2");
  EXPECT_EQ(r.value.TokenType, "bearer");
  EXPECT_EQ(r.value.Scope, "s");
  // Expiry is measured from the local clock when the answer arrives, so the window allows up to
  // ten seconds between the answer and this check.
  int64_t from_now = r.value.Expiry.unix_seconds - platform::time::Now().unix_seconds;
  EXPECT_GE(from_now, 3590);
  EXPECT_LE(from_now, 3600);

  ASSERT_TRUE(client->ConnectToIAM("Bearer iam").ok());
  // The form encoding turns the blank in "Bearer iam" into "+".
  EXPECT_EQ(server.Last().body, "grant_type=iam_token&iam_token=Bearer+iam&response_type=uaa&scope=");

  // The options run after the refresh_token parameter. SetResponseType replaces the default "uaa",
  // and the added scope follows the empty one GetToken always sends.
  auto scoped = RefreshTokenRequest("R", {[](token::TokenRequest& t) { t.SetTokenParam("scope", "openid"); },
                                          [](token::TokenRequest& t) { t.SetResponseType({"cloud_iam"}); }});
  ASSERT_TRUE(client->GetToken(scoped).ok());
  EXPECT_EQ(server.Last().body, "grant_type=refresh_token&refresh_token=R&response_type=cloud_iam&scope=&scope=openid");
}

TEST(UAAClient, DisconnectSendsTheGivenAuthorization) {
  TestServer server;
  // A plain-text 2xx answer is still a success for DisconnectIAM, because it decodes nothing.
  server.Reply(200, "not json", "text/plain");
  auto client = NewClient(Config{server.URL(), "id", "secret"}, rest::NewClient());
  EXPECT_FALSE(client->DisconnectIAM("bearer abc.def"));
  auto got = server.Last();
  EXPECT_EQ(got.target, "/oauth/token/disconnect");
  EXPECT_EQ(got.Header("Authorization"), "bearer abc.def");
  EXPECT_EQ(got.body, "");

  // A 401 whose JSON code is "invalid-token" goes through MapError and becomes InvalidTokenError.
  server.Reply(401, R"({"error":"invalid-token","error_description":"gone"})");
  auto err = client->DisconnectIAM("bearer x");
  ASSERT_TRUE(err);
  EXPECT_TRUE(err->As<token::InvalidTokenError>());
}

TEST(UAAClient, ErrorAnswersBecomeTypedErrors) {
  TestServer server;
  auto client = NewClient(DefaultConfig(server.URL()), rest::NewClient());
  struct Case {
    int status;
    std::string body;
    std::string text;
  };
  // The second case uses an underscore, so it stays a generic ServerError. The last case is not
  // JSON, so the rest Status error passes through with its own text.
  const Case cases[] = {
      {400, R"({"error":"invalid_grant","error_description":"D"})", "Invalid grant type: D"},
      {401, R"({"error":"invalid_token","error_description":"E"})",
       "Remote server error. Status code: 401, error code: invalid_token, message: E"},
      {401, R"({"error":"invalid-token","error_description":"E"})", "Invalid token: E"},
      {503, "busy", "Error response from server. Status code: 503; message: busy"},
  };
  for (const auto& c : cases) {
    server.Reply(c.status, c.body);
    auto r = client->GetToken(RefreshTokenRequest("R"));
    ASSERT_TRUE(r.error) << c.body;
    EXPECT_EQ(r.error->Text(), c.text);
  }
  // A missing error_description still maps by code alone.
  server.Reply(401, R"({"error":"invalid_token"})");
  auto r = client->GetToken(RefreshTokenRequest("R"));
  ASSERT_TRUE(r.error && r.error->As<token::ServerError>());
  EXPECT_EQ(r.error->As<token::ServerError>()->StatusCode, 401);
  EXPECT_EQ(r.error->As<token::ServerError>()->ErrorCode, "invalid_token");
  server.Reply(400, R"({"error":"invalid_grant"})");
  EXPECT_TRUE(client->GetToken(RefreshTokenRequest("R")).error->As<token::InvalidGrantTypeError>());

  // 1.5 is not a whole number, so ReadInt64 fails inside the decoder and rest reports a Decode
  // error.
  server.Reply(200, R"({"access_token":"A","expires_in":1.5})");
  r = client->GetToken(RefreshTokenRequest("R"));
  ASSERT_TRUE(r.error && r.error->As<rest::Error>());
  EXPECT_EQ(r.error->As<rest::Error>()->kind, rest::Error::Kind::Decode);
}

}  // namespace
}  // namespace qi::sdk::authentication::uaa
