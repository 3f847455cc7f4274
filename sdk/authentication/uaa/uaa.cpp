/*
 * Builds the UAA client. GetToken turns a token request into a form-encoded POST to "/oauth/token"
 * with HTTP Basic client credentials, decodes the JSON answer into a Token, and maps error answers
 * through MapError. ConnectToIAM builds a request with the IAM-token grant and sends it through
 * GetToken. DisconnectIAM posts to the disconnect path with an Authorization header the caller
 * gives. Each client holds only its Config and a rest::Client, which all of its calls share.
 */
#include "sdk/authentication/uaa/uaa.h"

#include "platform/base64/base64.h"

namespace qi::sdk::authentication::uaa {

namespace json = platform::json;
namespace rest = common::rest;

namespace {

// Error answers that carry an error code become the typed errors; every
// other failure is passed on unchanged.
token::Error MapError(const rest::Error& error) {
  if (auto body = token::ErrorBody(error)) {
    std::string code, description;
    // ReadText gives back an error only when it fails, so both reads must succeed. A missing
    // "error_description" still counts as readable: the tests map {"error":"invalid_token"} to a
    // ServerError.
    bool readable = !token::ReadText(*body, "error", code) && !token::ReadText(*body, "error_description", description);
    if (readable && !code.empty()) {
      // Only the hyphenated code gives InvalidTokenError. "invalid_token" with an underscore falls
      // through to ServerError.
      if (code == "invalid-token") return token::InvalidTokenError{description};
      if (code == "invalid_grant") return token::InvalidGrantTypeError{description};
      return token::ServerError{error.response->StatusCode, code, description};
    }
  }
  // Answers without a readable code, such as a 503 with body "busy", keep the rest error and its
  // "Error response from server" text.
  return error;
}

class Client : public Interface {
 public:
  Client(Config config, rest::Client client) : config_(std::move(config)), client_(std::move(client)) {}

  token::Result<Token> GetToken(const token::TokenRequest& request) override {
    platform::url::Values values;
    request.SetValue(values);
    // A request that names no response type gets "response_type=uaa". An option that sets one,
    // such as "cloud_iam", replaces it.
    if (request.ResponseTypes().empty()) values["response_type"] = {std::string(token::kResponseUAA)};

    rest::Request req = rest::PostRequest(config_.UAAEndpoint + "/oauth/token");
    // With DefaultConfig the credentials are "cf:", since the secret is empty.
    req.Set("Authorization", "Basic " + platform::base64::EncodeStd(config_.ClientID + ":" + config_.ClientSecret));
    // This empty scope is added before the request's own values, so a request's "scope=openid"
    // follows it as a second value: "scope=&scope=openid".
    req.Field("scope", "");
    for (const auto& [name, list] : values) {
      for (const auto& v : list) req.Field(name, v);
    }

    token::Result<Token> out;
    // Runs only on a 2xx JSON answer. A returned message becomes a rest Decode error.
    rest::Decoder read = [&](const json::Value& v) -> std::optional<std::string> {
      Token& t = out.value;
      if (auto e = token::RequireObject(v, "a token")) return e;
      for (auto [key, member] : {std::pair{"access_token", &t.AccessToken}, std::pair{"refresh_token", &t.RefreshToken},
                                 std::pair{"token_type", &t.TokenType}, std::pair{"scope", &t.Scope}}) {
        if (auto e = token::ReadText(v, key, *member)) return e;
      }
      int64_t expires_in = 0;
      // Presence is checked before ReadInt64, so a missing or null "expires_in" leaves Expiry at
      // its zero value instead of now plus zero.
      bool has_expiry = v.find("expires_in") && !v.find("expires_in")->is_null();
      if (auto e = token::ReadInt64(v, "expires_in", expires_in)) return e;
      if (has_expiry) {
        platform::time::DateTime now = platform::time::NowLocal();
        // Keeps the local nanoseconds and offset. For example, expires_in 3600 gives one hour
        // after the answer was decoded.
        t.Expiry = platform::time::FromUnix(now.unix_seconds + expires_in, now.nanos, now.offset_seconds);
      }
      return std::nullopt;
    };
    // The mapped error replaces the rest error.
    rest::Result r = client_.Do(req, read);
    if (r.error) out.error = MapError(*r.error);
    return out;
  }

  token::Result<Token> ConnectToIAM(const std::string& iam_token) override {
    // The tests show this request's body as
    // "grant_type=iam_token&iam_token=Bearer+iam&response_type=uaa&scope=".
    token::TokenRequest request{std::string(token::kGrantIAMToken)};
    request.SetTokenParam("iam_token", iam_token);
    return GetToken(request);
  }

  std::optional<token::Error> DisconnectIAM(const std::string& authorization) override {
    // The request has no body, and Do is given no decoder, so any 2xx answer counts as success,
    // even one that is not JSON.
    rest::Request req = rest::PostRequest(config_.UAAEndpoint + "/oauth/token/disconnect");
    req.Set("Authorization", authorization);
    rest::Result r = client_.Do(req);
    if (r.error) return MapError(*r.error);
    return std::nullopt;
  }

 private:
  Config config_;
  rest::Client client_;
};

}  // namespace

Config DefaultConfig(const std::string& endpoint) { return Config{endpoint, "cf", ""}; }

std::unique_ptr<Interface> NewClient(Config config, rest::Client client) {
  return std::make_unique<Client>(std::move(config), std::move(client));
}

token::TokenRequest RefreshTokenRequest(std::string refresh_token, const std::vector<token::TokenOption>& options) {
  return token::NewRefreshTokenRequest(std::move(refresh_token), options);
}

}  // namespace qi::sdk::authentication::uaa
