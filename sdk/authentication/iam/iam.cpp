/*
 * Talks to the identity service: reads its discovery document, requests tokens and starts
 * phone-factor sign-in. Token and phone-factor requests are form posts with Basic authorisation
 * built from the configured client ID and secret, and every answer is decoded by a callback that
 * stops at the first field it cannot read. Error answers carrying an error code become typed token
 * errors, and any other failure passes through unchanged. DefaultConfig takes the client
 * credentials from the environment, falling back to a built-in client.
 */
#include "sdk/authentication/iam/iam.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base64/base64.h"

namespace qi::sdk::authentication::iam {

namespace json = platform::json;
namespace rest = common::rest;

namespace {

// The client the identity service knows this command line by, unless the
// environment names another.
constexpr const char* kBuiltInClient = "vz";

// An empty variable counts as unset, so the fallback is used.
std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// HTTP Basic scheme: base64 of "id:secret".
std::string BasicAuth(const Config& c) {
  return "Basic " + platform::base64::EncodeStd(c.ClientID + ":" + c.ClientSecret);
}

// Error answers that carry an error code become the typed errors; every
// other failure is passed on unchanged.
token::Error MapError(const rest::Error& error) {
  // Fields are readable only when every ReadText returns no error; when "requirements" is present
  // and not null, it must be an object whose code and error also read cleanly. An unreadable body,
  // or one without an error code, falls through to the original error.
  if (auto body = token::ErrorBody(error)) {
    std::string code, message, details, req_code, req_error;
    bool readable = !token::ReadText(*body, "errorCode", code) && !token::ReadText(*body, "errorMessage", message) &&
                    !token::ReadText(*body, "errorDetails", details);
    if (const json::Value* req = body->find("requirements"); readable && req && !req->is_null()) {
      readable = req->is_object() && !token::ReadText(*req, "code", req_code) &&
                 !token::ReadText(*req, "error", req_error);
    }
    if (readable && !code.empty()) {
      // Details are preferred over the message when both are present.
      std::string text = details.empty() ? message : details;
      if (code == "CVNIM0400E") return token::ExternalAuthenticationError{req_code, req_error};
      if (code == "CVNIM0407E") return token::InvalidTokenError{text};
      if (code == "CVNIM0408E") return token::RefreshTokenExpiryError{text};
      // Any other code becomes a ServerError carrying the HTTP status, the code and the text.
      return token::ServerError{error.response->StatusCode, code, text};
    }
  }
  return error;
}

class Client : public Interface {
 public:
  Client(Config config, rest::Client client) : config_(std::move(config)), client_(std::move(client)) {}

  // Reads the three endpoint URLs; the first one missing or unreadable fails the call.
  token::Result<Endpoint> GetEndpoint() override {
    token::Result<Endpoint> out;
    rest::Decoder read = [&](const json::Value& v) -> std::optional<std::string> {
      if (auto e = token::RequireObject(v, "the identity service's discovery document")) return e;
      if (auto e = token::ReadText(v, "authorization_endpoint", out.value.AuthURL)) return e;
      if (auto e = token::ReadText(v, "token_endpoint", out.value.TokenURL)) return e;
      return token::ReadText(v, "passcode_endpoint", out.value.PasscodeURL);
    };
    Send(rest::GetRequest(config_.IAMEndpoint + "/identity/.well-known/openid-configuration"), read, out.error);
    return out;
  }

  token::Result<Token> GetToken(const token::TokenRequest& request) override {
    platform::url::Values values;
    request.SetValue(values);
    const auto& types = request.ResponseTypes();
    // UAA client credentials are sent only when the requested response types include UAA; with no
    // types at all, the default response type is set instead.
    if (std::find(types.begin(), types.end(), token::kResponseUAA) != types.end()) {
      values["uaa_client_id"] = {config_.UAAClientID};
      values["uaa_client_secret"] = {config_.UAAClientSecret};
    }
    if (types.empty()) values["response_type"] = {std::string(token::kResponseCloudIAM)};

    // An empty TokenEndpoint falls back to the path under IAMEndpoint.
    std::string endpoint =
        config_.TokenEndpoint.empty() ? config_.IAMEndpoint + "/identity/token" : config_.TokenEndpoint;
    rest::Request req = rest::PostRequest(endpoint);
    req.Set("Authorization", BasicAuth(config_));
    AddFields(req, values);

    token::Result<Token> out;
    rest::Decoder read = [&](const json::Value& v) -> std::optional<std::string> {
      Token& t = out.value;
      if (auto e = token::RequireObject(v, "a token")) return e;
      // Each text field is read in turn, and the first read error ends decoding; expiration is
      // optional and parsed only when present.
      for (auto [key, member] : {std::pair{"access_token", &t.AccessToken}, std::pair{"refresh_token", &t.RefreshToken},
                                 std::pair{"token_type", &t.TokenType}, std::pair{"scope", &t.Scope},
                                 std::pair{"uaa_token", &t.UAAToken}, std::pair{"uaa_refresh_token", &t.UAARefreshToken},
                                 std::pair{"upz_token", &t.UpzToken}}) {
        if (auto e = token::ReadText(v, key, *member)) return e;
      }
      if (auto e = token::ReadInt64(v, "upz_user_id", t.UpzUserID)) return e;
      if (const json::Value* exp = v.find("expiration")) {
        if (auto e = t.Expiry.UnmarshalJSON(*exp)) return e;
      }
      return std::nullopt;
    };
    Send(req, read, out.error);
    return out;
  }

  token::Result<std::string> InitiateUpzPhoneFactor(const token::TokenRequest& request) override {
    platform::url::Values values;
    request.SetValue(values);
    rest::Request req = rest::PostRequest(config_.IAMEndpoint + "/identity/initiate_upz_2fa");
    req.Set("Authorization", BasicAuth(config_));
    AddFields(req, values);
    token::Result<std::string> out;
    rest::Decoder read = [&](const json::Value& v) -> std::optional<std::string> {
      if (auto e = token::RequireObject(v, "the two-factor answer")) return e;
      return token::ReadText(v, "authenticationToken", out.value);
    };
    Send(req, read, out.error);
    return out;
  }

 private:
  // A name with several values is added as one field per value.
  static void AddFields(rest::Request& req, const platform::url::Values& values) {
    for (const auto& [name, list] : values) {
      for (const auto& v : list) req.Field(name, v);
    }
  }

  // On success the error is left untouched, so callers test out.error.
  void Send(const rest::Request& req, const rest::Decoder& read, std::optional<token::Error>& error) {
    rest::Result r = client_.Do(req, read);
    if (r.error) error = MapError(*r.error);
  }

  Config config_;
  rest::Client client_;
};

}  // namespace

// TokenEndpoint is set explicitly here; UAAClientSecret is left at its default.
Config DefaultConfig(const std::string& endpoint) {
  Config c;
  c.IAMEndpoint = endpoint;
  c.TokenEndpoint = endpoint + "/identity/token";
  c.ClientID = EnvOr(kClientIDEnv, kBuiltInClient);
  c.ClientSecret = EnvOr(kClientSecretEnv, kBuiltInClient);
  c.UAAClientID = "cf";
  return c;
}

std::unique_ptr<Interface> NewClient(Config config, rest::Client client) {
  return std::make_unique<Client>(std::move(config), std::move(client));
}

// Builds a refresh request through the token package, passing the options on.
token::TokenRequest RefreshTokenRequest(std::string refresh_token, const std::vector<token::TokenOption>& options) {
  return token::NewRefreshTokenRequest(std::move(refresh_token), options);
}

}  // namespace qi::sdk::authentication::iam
