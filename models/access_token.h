// The token with which the broker's sign-in and registration answer.
#pragma once

#include "models/model.h"

namespace qi::models {

struct AccessToken : Record<AccessToken> {
  std::optional<std::string> AccessToken;

  static constexpr std::string_view kName = "AccessToken";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AccessToken, "accessToken", kRequired),
    };
  }
};

}  // namespace qi::models
