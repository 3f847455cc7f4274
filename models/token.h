// A service broker sign-in token.
#pragma once

#include "models/model.h"

namespace qi::models {

// All four members are std::optional and tagged kRequired. TokenExtra nests this whole record.
struct Token : Record<Token> {
  std::optional<std::string> AccessToken;
  std::optional<DateTime> Expires;
  // Keyed "refreshToken", the same key TokenRequest uses.
  std::optional<std::string> RefreshToken;
  std::optional<std::string> Type;

  static constexpr std::string_view kName = "Token";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AccessToken, "accessToken", kRequired),
        QI_FIELD(Expires, "expires", kRequired),
        QI_FIELD(RefreshToken, "refreshToken", kRequired),
        QI_FIELD(Type, "type", kRequired),
    };
  }
};

}  // namespace qi::models
