// The service broker's health answer.
#pragma once

#include "models/model.h"

namespace qi::models {

struct Health : Record<Health> {
  std::optional<std::string> Status;

  static constexpr std::string_view kName = "Health";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Status, "status", kRequired),
    };
  }
};

}  // namespace qi::models
