// The networks of a cloud instance in short form.
#pragma once

#include "models/model.h"
#include "models/network_reference.h"

namespace qi::models {

struct Networks : Record<Networks> {
  std::optional<std::vector<std::optional<::qi::models::NetworkReference>>> Networks;

  static constexpr std::string_view kName = "Networks";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Networks, "networks", kRequired),
    };
  }
};

}  // namespace qi::models
