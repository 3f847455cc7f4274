// A small client of the Cloud Foundry user account and authentication
// service: token requests, the exchange of an IAM token for a UAA token,
// and the end of that link.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/time/time.h"
#include "sdk/authentication/token/token.h"
#include "sdk/common/rest/rest.h"

namespace qi::sdk::authentication::uaa {

struct Config {
  std::string UAAEndpoint;  // base URL of the UAA service
  std::string ClientID;     // HTTP Basic client authentication
  std::string ClientSecret;
};

// The endpoint with the client "cf" and no secret.
Config DefaultConfig(const std::string& endpoint);

struct Token {
  std::string AccessToken;   // "access_token"
  std::string RefreshToken;  // "refresh_token"
  std::string TokenType;     // "token_type"
  // When the token expires: the time of the answer plus "expires_in" seconds
  // (zero when the answer has none).
  platform::time::DateTime Expiry;
  std::string Scope;  // "scope"
};

class Interface {
 public:
  virtual ~Interface() = default;
  virtual token::Result<Token> ConnectToIAM(const std::string& iam_token) = 0;
  // authorization is sent unchanged as the "Authorization" header.
  virtual std::optional<token::Error> DisconnectIAM(const std::string& authorization) = 0;
  virtual token::Result<Token> GetToken(const token::TokenRequest& request) = 0;
};

std::unique_ptr<Interface> NewClient(Config config, common::rest::Client client);

// Grant "refresh_token" with the parameter "refresh_token", then the options.
token::TokenRequest RefreshTokenRequest(std::string refresh_token, const std::vector<token::TokenOption>& options = {});

}  // namespace qi::sdk::authentication::uaa
