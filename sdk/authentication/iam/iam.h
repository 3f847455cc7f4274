// A small client of the identity service: token requests on its token
// endpoint, its discovery document and the two-factor step of
// infrastructure accounts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/authentication/token/token.h"
#include "sdk/common/rest/rest.h"

namespace qi::sdk::authentication::iam {

// The environment variables that replace the built-in client credentials.
inline constexpr const char* kClientIDEnv = "QI_IAM_CLIENT_ID";
inline constexpr const char* kClientSecretEnv = "QI_IAM_CLIENT_SECRET";

struct Config {
  std::string IAMEndpoint;      // base URL of the identity service
  std::string TokenEndpoint;    // "" means IAMEndpoint + "/identity/token"
  std::string ClientID;         // HTTP Basic client authentication
  std::string ClientSecret;
  std::string UAAClientID;      // sent when UAA tokens are asked for
  std::string UAAClientSecret;
};

// The endpoint, its token endpoint, the client credentials from
// QI_IAM_CLIENT_ID / QI_IAM_CLIENT_SECRET (each defaulting to the built-in
// client), and the UAA client "cf" without a secret.
Config DefaultConfig(const std::string& endpoint);

struct Token {
  std::string AccessToken;      // "access_token"
  std::string RefreshToken;     // "refresh_token"
  std::string TokenType;        // "token_type"
  std::string Scope;            // "scope"
  common::rest::UnixTime Expiry;  // "expiration"
  std::string UAAToken;         // "uaa_token"
  std::string UAARefreshToken;  // "uaa_refresh_token"
  int64_t UpzUserID = 0;        // "upz_user_id"
  std::string UpzToken;         // "upz_token"
};

struct Endpoint {
  std::string AuthURL;      // "authorization_endpoint"
  std::string TokenURL;     // "token_endpoint"
  std::string PasscodeURL;  // "passcode_endpoint"
};

class Interface {
 public:
  virtual ~Interface() = default;
  virtual token::Result<Endpoint> GetEndpoint() = 0;
  virtual token::Result<Token> GetToken(const token::TokenRequest& request) = 0;
  // The authentication token of the two-factor step.
  virtual token::Result<std::string> InitiateUpzPhoneFactor(const token::TokenRequest& request) = 0;
};

std::unique_ptr<Interface> NewClient(Config config, common::rest::Client client);

// Grant "refresh_token" with the parameter "refresh_token", then the options.
token::TokenRequest RefreshTokenRequest(std::string refresh_token, const std::vector<token::TokenOption>& options = {});

}  // namespace qi::sdk::authentication::iam
