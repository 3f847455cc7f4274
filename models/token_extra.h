// A service broker token with its validity.
#pragma once

#include "models/model.h"
#include "models/token.h"

namespace qi::models {

// All four members are std::optional and tagged kRequired.
struct TokenExtra : Record<TokenExtra> {
  // A number held as a double, apart from the DateTime Expires inside Token.
  std::optional<double> ExpiresIn;
  std::optional<DateTime> ServerTime;
  // The member has the same name as its type, which is written fully qualified as
  // ::qi::models::Token.
  std::optional<::qi::models::Token> Token;
  std::optional<bool> Valid;

  static constexpr std::string_view kName = "TokenExtra";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ExpiresIn, "expiresIn", kRequired),
        QI_FIELD(ServerTime, "serverTime", kRequired),
        QI_FIELD(Token, "token", kRequired),
        QI_FIELD(Valid, "valid", kRequired),
    };
  }
};

}  // namespace qi::models
