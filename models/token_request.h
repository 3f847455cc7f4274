// The request of the service broker's token exchange.
#pragma once

#include "models/model.h"

namespace qi::models {

// Both members are std::optional and tagged kRequired; Source also carries an Enum list.
struct TokenRequest : Record<TokenRequest> {
  std::optional<std::string> RefreshToken;
  std::optional<std::string> Source;

  // The texts Fields() passes to Enum for "source".
  static constexpr std::string_view kSourceValues[] = {"web", "cli"};

  static constexpr std::string_view kName = "TokenRequest";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(RefreshToken, "refreshToken", kRequired),
        QI_FIELD(Source, "source", kRequired, Enum(kSourceValues)),
    };
  }
};

}  // namespace qi::models
