// One port of a network: an address with its MAC address and status, which
// may be attached to a virtual server.
#pragma once

#include "models/model.h"
#include "models/network_port_qvm_instance.h"

namespace qi::models {

struct NetworkPort : Record<NetworkPort> {
  std::optional<std::string> Description;
  std::string Href;
  std::optional<std::string> IPAddress;
  std::optional<std::string> MacAddress;
  std::optional<std::string> PortID;
  std::optional<::qi::models::NetworkPortQvmInstance> QvmInstance;
  std::optional<std::string> Status;

  static constexpr std::string_view kName = "NetworkPort";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kRequired),
        QI_FIELD(Href, "href", kOptional),
        QI_FIELD(IPAddress, "ipAddress", kRequired),
        QI_FIELD(MacAddress, "macAddress", kRequired),
        QI_FIELD(PortID, "portID", kRequired),
        QI_FIELD(QvmInstance, "qvmInstance", kOptional),
        QI_FIELD(Status, "status", kRequired),
    };
  }
};

}  // namespace qi::models
