// One network to attach to a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

struct QVMInstanceAddNetwork : Record<QVMInstanceAddNetwork> {
  std::string IPAddress;
  std::optional<std::string> NetworkID;

  static constexpr std::string_view kName = "QVMInstanceAddNetwork";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(IPAddress, "ipAddress", kOptional),
        QI_FIELD(NetworkID, "networkID", kRequired),
    };
  }
};

}  // namespace qi::models
