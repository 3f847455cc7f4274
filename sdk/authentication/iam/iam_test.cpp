/*
 * Tests the identity-service client against a local test server that answers every request with
 * the reply last set by Reply and records the last request it got. They check the form body and
 * headers of token requests, the paths used for a custom token endpoint, the two-factor step and
 * the discovery document, and how error answers turn into the typed token errors. They also check
 * that unreadable answers and transport failures stay plain REST errors, and how DefaultConfig
 * takes client credentials from the environment.
 */
#include "sdk/authentication/iam/iam.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base64/base64.h"
#include "platform/http/test_server.h"

namespace qi::sdk::authentication::iam {
namespace {

using platform::http::testing::TestServer;
namespace rest = common::rest;

Config TestConfig(const TestServer& server) {
  Config c;
  c.IAMEndpoint = server.URL();
  c.ClientID = "test-client";
  c.ClientSecret = "test-secret";
  c.UAAClientID = "cf";
  return c;
}

TEST(IAMClient, RefreshSendsTheFormRequest) {
  TestServer server;
  // The answer fills every Token member and also has an unknown "extra" member, which the reader
  // must skip rather than reject.
  server.Reply(200, R"({"access_token":"A","refresh_token":"R2","token_type":"Bearer","scope":"s",
      "expiration":1596456309,"uaa_token":"U","uaa_refresh_token":"UR","upz_user_id":42,"upz_token":"Z","extra":[1]})");
  auto client = NewClient(TestConfig(server), rest::NewClient());
  auto result = client->GetToken(RefreshTokenRequest("R1"));
  ASSERT_TRUE(result.ok()) << result.error->Text();

  auto got = server.Last();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/identity/token");
  // Exactly three headers are expected: a JSON Accept, HTTP Basic authentication built from the
  // ClientID and ClientSecret as "id:secret", and the form content type.
  EXPECT_EQ(got.HeaderLines(),
            (std::vector<std::string>{"Accept: application/json",
                                      "Authorization: Basic " + platform::base64::EncodeStd("test-client:test-secret"),
                                      "Content-Type: application/x-www-form-urlencoded"}));
  EXPECT_EQ(got.body, "grant_type=refresh_token&refresh_token=R1&response_type=cloud_iam");

  const Token& t = result.value;
  EXPECT_EQ(t.AccessToken, "A");
  EXPECT_EQ(t.RefreshToken, "R2");
  EXPECT_EQ(t.TokenType, "Bearer");
  EXPECT_EQ(t.Scope, "s");
  // "expiration" is read as whole seconds since 1970.
  EXPECT_EQ(t.Expiry.Time().unix_seconds, 1596456309);
  EXPECT_EQ(t.UAAToken, "U");
  EXPECT_EQ(t.UAARefreshToken, "UR");
  EXPECT_EQ(t.UpzUserID, 42);
  EXPECT_EQ(t.UpzToken, "Z");
}

// One reply serves all three calls, so it holds a member of each answer: "access_token" for the
// token, "authenticationToken" for the two-factor step and "token_endpoint" for discovery.
TEST(IAMClient, FormFieldsAndEndpoints) {
  TestServer server;
  server.Reply(200, R"({"access_token":"A","authenticationToken":"AT","token_endpoint":"T"})");
  Config config = TestConfig(server);
  config.TokenEndpoint = server.URL() + "/custom/token";
  auto client = NewClient(config, rest::NewClient());

  // Asking for "uaa" makes the client add uaa_client_id and uaa_client_secret from the config. The
  // joined types "cloud_iam,uaa" are sent with the comma encoded as %2C.
  auto uaa = RefreshTokenRequest("R", {[](token::TokenRequest& r) { r.SetResponseType({"cloud_iam", "uaa"}); }});
  ASSERT_TRUE(client->GetToken(uaa).ok());
  EXPECT_EQ(server.Last().target, "/custom/token");
  EXPECT_EQ(server.Last().body,
            "grant_type=refresh_token&refresh_token=R&response_type=cloud_iam%2Cuaa&uaa_client_id=cf&uaa_client_secret=");

  // The two-factor step posts to "/identity/initiate_upz_2fa" under the IAM endpoint, not under
  // the custom token endpoint. It returns the answer's "authenticationToken" and still uses Basic
  // client authentication.
  auto upz = client->InitiateUpzPhoneFactor(RefreshTokenRequest("R"));
  ASSERT_TRUE(upz.ok());
  EXPECT_EQ(upz.value, "AT");
  EXPECT_EQ(server.Last().target, "/identity/initiate_upz_2fa");
  EXPECT_EQ(server.Last().body, "grant_type=refresh_token&refresh_token=R&response_type=");
  EXPECT_EQ(server.Last().Header("Authorization"), "Basic " + platform::base64::EncodeStd("test-client:test-secret"));

  // Discovery is a GET of the OpenID configuration under "/identity", sent without client
  // credentials.
  auto endpoint = client->GetEndpoint();
  ASSERT_TRUE(endpoint.ok());
  EXPECT_EQ(endpoint.value.TokenURL, "T");
  EXPECT_EQ(server.Last().method, "GET");
  EXPECT_EQ(server.Last().target, "/identity/.well-known/openid-configuration");
  EXPECT_FALSE(server.Last().Has("Authorization"));
}

TEST(IAMClient, ErrorAnswersBecomeTypedErrors) {
  TestServer server;
  auto client = NewClient(TestConfig(server), rest::NewClient());
  enum Want { kRefreshExpiry, kExternal, kInvalidToken, kServer, kRest };
  struct Case {
    int status;
    std::string body;
    Want want;
    std::string text;
  };
  // The case list covers each error mapping. "CVNIM0408E" becomes a refresh-expiry error whose
  // text is "errorDetails" when present, else "errorMessage". "CVNIM0400E" becomes an
  // external-authentication error built from "requirements". "CVNIM0407E" becomes an invalid-token
  // error. Any other code becomes a ServerError carrying the status. A body that is not JSON, or
  // that has no text "errorCode", stays a Status REST error that shows the raw body.
  const Case cases[] = {
      {400, R"({"errorCode":"CVNIM0408E","errorMessage":"M"})", kRefreshExpiry, "M"},
      {400, R"({"errorCode":"CVNIM0408E","errorMessage":"M","errorDetails":"D"})", kRefreshExpiry, "D"},
      {400, R"({"errorCode":"CVNIM0400E","errorMessage":"M","requirements":{"code":"K","error":"E"}})", kExternal,
       "External authentication failed. Error code: K, message: E"},
      {401, R"({"errorCode":"CVNIM0407E","errorMessage":"bad"})", kInvalidToken, "Invalid token: bad"},
      {500, R"({"errorCode":"X","errorMessage":"M"})", kServer,
       "Remote server error. Status code: 500, error code: X, message: M"},
      {502, "<html>Bad Gateway</html>", kRest, "Error response from server. Status code: 502; message: <html>Bad Gateway</html>"},
      {400, R"({"errorMessage":"no code"})", kRest,
       R"(Error response from server. Status code: 400; message: {"errorMessage":"no code"})"},
      {400, R"({"errorCode":7})", kRest, R"(Error response from server. Status code: 400; message: {"errorCode":7})"},
  };
  // One client serves every case; each Reply replaces the answer before the next request.
  for (const auto& c : cases) {
    server.Reply(c.status, c.body);
    auto r = client->GetToken(RefreshTokenRequest("R"));
    ASSERT_TRUE(r.error) << c.body;
    EXPECT_EQ(r.error->Text(), c.text) << c.body;
    switch (c.want) {
      case kRefreshExpiry: EXPECT_TRUE(r.error->As<token::RefreshTokenExpiryError>()) << c.body; break;
      case kExternal:
        ASSERT_TRUE(r.error->As<token::ExternalAuthenticationError>()) << c.body;
        EXPECT_EQ(r.error->As<token::ExternalAuthenticationError>()->ErrorCode, "K");
        break;
      case kInvalidToken: EXPECT_TRUE(r.error->As<token::InvalidTokenError>()) << c.body; break;
      case kServer:
        ASSERT_TRUE(r.error->As<token::ServerError>()) << c.body;
        EXPECT_EQ(r.error->As<token::ServerError>()->StatusCode, c.status);
        break;
      case kRest:
        ASSERT_TRUE(r.error->As<rest::Error>()) << c.body;
        EXPECT_EQ(r.error->As<rest::Error>()->kind, rest::Error::Kind::Status);
        break;
    }
  }
}

TEST(IAMClient, UnreadableTokenAnswers) {
  TestServer server;
  auto client = NewClient(TestConfig(server), rest::NewClient());
  // A fractional "expiration", a numeric "access_token", a list and an empty body each fail the
  // whole read with a REST error; none of them gives a partial token.
  for (const char* body : {R"({"access_token":"A","expiration":1.5})", R"({"access_token":1})", "[1]", ""}) {
    server.Reply(200, body);
    auto r = client->GetToken(RefreshTokenRequest("R"));
    ASSERT_TRUE(r.error) << body;
    ASSERT_TRUE(r.error->As<rest::Error>()) << body;
  }
  // Nothing is expected to listen on port 1 of the loopback address, so the POST fails in
  // transport. The error text starts with the method and the full token URL.
  auto no_server = NewClient(Config{"http://127.0.0.1:1", "", "id", "secret", "", ""}, rest::NewClient());
  auto r = no_server->GetToken(RefreshTokenRequest("R"));
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(r.error->Text().starts_with("Post \"http://127.0.0.1:1/identity/token\": ")) << r.error->Text();
}

// The test changes the process environment, so it unsets both variables at the end and leaves
// later tests unaffected.
TEST(IAMClient, DefaultConfigCredentialsFromEnvironment) {
  unsetenv(kClientIDEnv);
  unsetenv(kClientSecretEnv);
  Config c = DefaultConfig("https://iam.example");
  EXPECT_EQ(c.IAMEndpoint, "https://iam.example");
  EXPECT_EQ(c.TokenEndpoint, "https://iam.example/identity/token");
  // With both variables unset, the built-in client applies: a two-character ID that equals its
  // secret.
  EXPECT_EQ(c.ClientID.size(), 2u);
  EXPECT_EQ(c.ClientSecret, c.ClientID);
  EXPECT_EQ(c.UAAClientID, "cf");
  EXPECT_EQ(c.UAAClientSecret, "");

  setenv(kClientIDEnv, "my-id", 1);
  setenv(kClientSecretEnv, "my-secret", 1);
  // A trailing slash on the endpoint is not trimmed, so the token endpoint gets a double slash.
  c = DefaultConfig("https://iam.example/");
  EXPECT_EQ(c.TokenEndpoint, "https://iam.example//identity/token");
  EXPECT_EQ(c.ClientID, "my-id");
  EXPECT_EQ(c.ClientSecret, "my-secret");
  unsetenv(kClientIDEnv);
  unsetenv(kClientSecretEnv);
}

}  // namespace
}  // namespace qi::sdk::authentication::iam
