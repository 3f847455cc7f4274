// The request that detaches a network from a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

struct QVMInstanceRemoveNetwork : Record<QVMInstanceRemoveNetwork> {
  std::string MacAddress;

  static constexpr std::string_view kName = "QVMInstanceRemoveNetwork";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(MacAddress, "macAddress", kOptional),
    };
  }
};

}  // namespace qi::models
