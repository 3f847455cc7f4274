// What the two identity-token clients share: the description of a token
// request, the rule by which it becomes the fields of an OAuth 2.0 form
// request, and the typed errors of the identity services' error answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/json/json.h"
#include "platform/url/url.h"
#include "sdk/common/rest/rest.h"

namespace qi::sdk::authentication::token {

// Grant types and response types the clients use.
inline constexpr std::string_view kGrantRefreshToken = "refresh_token";
inline constexpr std::string_view kGrantIAMToken = "iam_token";
inline constexpr std::string_view kResponseCloudIAM = "cloud_iam";
inline constexpr std::string_view kResponseUAA = "uaa";

class TokenRequest;
using TokenOption = std::function<void(TokenRequest&)>;

class TokenRequest {
 public:
  explicit TokenRequest(std::string grant_type) : grant_type_(std::move(grant_type)) {}

  const std::string& GrantType() const { return grant_type_; }
  const std::vector<std::string>& ResponseTypes() const { return response_types_; }
  const platform::url::Values& Params() const { return params_; }

  // Replaces the whole list of response types.
  void SetResponseType(std::vector<std::string> types) { response_types_ = std::move(types); }
  // Sets a grant parameter, replacing an earlier value of that name.
  void SetTokenParam(const std::string& name, std::string value) { params_[name] = {std::move(value)}; }
  TokenRequest& WithOption(const TokenOption& option) {
    if (option) option(*this);
    return *this;
  }

  // Writes the request as form fields, each replacing any value of its name:
  // "grant_type", "response_type" (the types joined by ","; "" when none),
  // then every parameter (so a parameter of either name wins).
  void SetValue(platform::url::Values& values) const;

 private:
  std::string grant_type_;
  platform::url::Values params_;
  std::vector<std::string> response_types_;
};

TokenRequest NewTokenRequest(std::string grant_type);
// Grant "refresh_token" with the parameter "refresh_token", then the options
// in order.
TokenRequest NewRefreshTokenRequest(std::string refresh_token, const std::vector<TokenOption>& options = {});

// The typed errors. Texts are translated when asked for.
struct InvalidTokenError {
  std::string Description;
  std::string Text() const;  // "Invalid token: " + Description
};
struct RefreshTokenExpiryError {
  std::string Description;
  std::string Text() const { return Description; }
};
struct ServerError {
  int StatusCode = 0;
  std::string ErrorCode;
  std::string Description;
  std::string Text() const;  // "Remote server error. Status code: ..., error code: ..., message: ..."
};
struct InvalidGrantTypeError {
  std::string Description;
  std::string Text() const;  // "Invalid grant type: " + Description
};
struct ExternalAuthenticationError {
  std::string ErrorCode;
  std::string ErrorMessage;
  std::string Text() const;  // "External authentication failed. Error code: ..., message: ..."
};

// The error of a token request: one of the typed errors, or the REST
// client's error unchanged (transport failures, unreadable answers, error
// answers without an error code).
class Error {
 public:
  using Value = std::variant<common::rest::Error, InvalidTokenError, RefreshTokenExpiryError, ServerError,
                             InvalidGrantTypeError, ExternalAuthenticationError>;

  // From any of the kinds.
  template <class T, class = std::enable_if_t<std::is_constructible_v<Value, T>>>
  Error(T v) : v_(std::move(v)) {}  // NOLINT(google-explicit-constructor)
  std::string Text() const;
  template <class T>
  const T* As() const {
    return std::get_if<T>(&v_);
  }
  const Value& value() const { return v_; }

 private:
  Value v_;
};

template <class T>
struct Result {
  T value{};
  std::optional<Error> error;
  bool ok() const { return !error; }
};

// Readers for members of an answer object, with the usual JSON rules: a
// missing member or null leaves the target as it is; a value of another
// kind is an error naming the member.
std::optional<std::string> ReadText(const platform::json::Value& object, std::string_view key, std::string& out);
std::optional<std::string> ReadInt64(const platform::json::Value& object, std::string_view key, int64_t& out);
// The answer must be a JSON object (or null); names what was read.
std::optional<std::string> RequireObject(const platform::json::Value& v, std::string_view what);

// Reads a failure body as a JSON object of text members: nullopt when the
// body is not such an object.
std::optional<platform::json::Value> ErrorBody(const common::rest::Error& error);

}  // namespace qi::sdk::authentication::token
