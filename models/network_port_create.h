// The request that creates a port of a network.
#pragma once

#include "models/model.h"

namespace qi::models {

struct NetworkPortCreate : Record<NetworkPortCreate> {
  std::string Description;
  std::string IPAddress;

  static constexpr std::string_view kName = "NetworkPortCreate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(IPAddress, "ipAddress", kOptional),
    };
  }
};

}  // namespace qi::models
