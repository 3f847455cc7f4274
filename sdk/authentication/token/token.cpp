/*
 * Builds the form fields of a token request, gives the texts of the typed errors through
 * SDKTranslate with named placeholders, and provides the JSON readers that clients use on answers
 * and failure bodies. Each reader returns an error message, and nullopt when the member was read
 * or was absent.
 */
#include "sdk/authentication/token/token.h"

#include "sdk/i18n/translate.h"

namespace qi::sdk::authentication::token {

namespace json = platform::json;
using i18n::SDKTranslate;

TokenRequest NewTokenRequest(std::string grant_type) { return TokenRequest(std::move(grant_type)); }

// The refresh_token parameter is set before the options run, in order, so an option can replace
// it, or grant_type and response_type, through a parameter of that name. WithOption skips empty
// options.
TokenRequest NewRefreshTokenRequest(std::string refresh_token, const std::vector<TokenOption>& options) {
  TokenRequest r{std::string(kGrantRefreshToken)};
  r.SetTokenParam("refresh_token", std::move(refresh_token));
  for (const auto& o : options) r.WithOption(o);
  return r;
}

// Parameters are written last, so a parameter named "grant_type" or "response_type" overrides the
// fields written before it. The types {"cloud_iam","uaa"} give "cloud_iam,uaa", and no types give
// "". Each name written replaces its whole value list, and other names already in values are kept.
void TokenRequest::SetValue(platform::url::Values& values) const {
  values["grant_type"] = {grant_type_};
  std::string joined;
  for (size_t i = 0; i < response_types_.size(); ++i) {
    if (i) joined += ',';
    joined += response_types_[i];
  }
  values["response_type"] = {joined};
  for (const auto& [name, list] : params_) values[name] = list;
}

std::string InvalidTokenError::Text() const { return SDKTranslate("Invalid token: ") + Description; }

std::string InvalidGrantTypeError::Text() const { return SDKTranslate("Invalid grant type: ") + Description; }

std::string ServerError::Text() const {
  return SDKTranslate("Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, message: {{.Message}}",
                      {{"StatusCode", std::to_string(StatusCode)}, {"ErrorCode", ErrorCode}, {"Message", Description}});
}

std::string ExternalAuthenticationError::Text() const {
  return SDKTranslate("External authentication failed. Error code: {{.ErrorCode}}, message: {{.Message}}",
                      {{"ErrorCode", ErrorCode}, {"Message", ErrorMessage}});
}

// Dispatches to the held alternative's own Text, so a REST error keeps the REST library's wording.
std::string Error::Text() const {
  return std::visit([](const auto& e) { return e.Text(); }, v_);
}

namespace {

// Gives the wording used in the readers' messages; a kind outside the switch reads as "a value".
const char* KindName(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::Null: return "null";
    case json::Kind::Bool: return "a boolean";
    case json::Kind::Number: return "a number";
    case json::Kind::String: return "a text";
    case json::Kind::Array: return "a list";
    case json::Kind::Object: return "an object";
  }
  return "a value";
}

}  // namespace

// Example: {"access_token":1} gives "cannot read a number as the text \"access_token\"" and leaves
// out unchanged.
std::optional<std::string> ReadText(const json::Value& object, std::string_view key, std::string& out) {
  const json::Value* v = object.find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) return "cannot read " + std::string(KindName(*v)) + " as the text \"" + std::string(key) + "\"";
  out = v->text();
  return std::nullopt;
}

std::optional<std::string> ReadInt64(const json::Value& object, std::string_view key, int64_t& out) {
  const json::Value* v = object.find(key);
  if (!v || v->is_null()) return std::nullopt;
  auto n = v->is_number() ? v->as_int64() : std::nullopt;
  if (!n) {
    std::string shown = v->is_number() ? v->text() : std::string(KindName(*v));
    return "cannot read " + shown + " as the whole number \"" + std::string(key) + "\"";
  }
  out = *n;
  return std::nullopt;
}

// Null passes along with an object; every other kind yields a message naming it and what was being
// read.
std::optional<std::string> RequireObject(const json::Value& v, std::string_view what) {
  if (v.is_object() || v.is_null()) return std::nullopt;
  return "cannot read " + std::string(KindName(v)) + " as " + std::string(what);
}

// Gives nullopt when there is no response, the body is empty, the body is not valid JSON, or it is
// JSON but not an object. The caller then keeps the plain REST error, as happens for an HTML body.
std::optional<json::Value> ErrorBody(const common::rest::Error& error) {
  if (!error.response || error.response->Message.empty()) return std::nullopt;
  const std::string& body = error.response->Message;
  if (!json::IsValid(body)) return std::nullopt;
  auto v = json::Parse(body);
  if (!v || !v->is_object()) return std::nullopt;
  return v;
}

}  // namespace qi::sdk::authentication::token
