// One network attachment of a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

// Every member is kOptional with a zero or empty default. An empty object is therefore a valid
// element and writes back as {}; only members that are set are written.
struct QVMInstanceNetwork : Record<QVMInstanceNetwork> {
  std::string ExternalIP;
  std::string Href;
  // ip and ipAddress are separate keys, each read and written on its own.
  std::string IP;
  std::string IPAddress;
  std::string MacAddress;
  std::string NetworkID;
  std::string NetworkName;
  std::string Type;
  double Version = 0;

  static constexpr std::string_view kName = "QVMInstanceNetwork";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ExternalIP, "externalIP", kOptional),
        QI_FIELD(Href, "href", kOptional),
        QI_FIELD(IP, "ip", kOptional),
        QI_FIELD(IPAddress, "ipAddress", kOptional),
        QI_FIELD(MacAddress, "macAddress", kOptional),
        QI_FIELD(NetworkID, "networkID", kOptional),
        QI_FIELD(NetworkName, "networkName", kOptional),
        QI_FIELD(Type, "type", kOptional),
        QI_FIELD(Version, "version", kOptional),
    };
  }
};

}  // namespace qi::models
