// The ports of one network.
#pragma once

#include "models/model.h"
#include "models/network_port.h"

namespace qi::models {

struct NetworkPorts : Record<NetworkPorts> {
  // Each list entry is itself optional, so a null entry in the ports array can be held in its
  // place.
  std::optional<std::vector<std::optional<::qi::models::NetworkPort>>> Ports;

  static constexpr std::string_view kName = "NetworkPorts";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Ports, "ports", kRequired),
    };
  }
};

}  // namespace qi::models
