// One OpenStack deployment that runs the service in a region.
#pragma once

#include "models/model.h"

namespace qi::models {

// Each of the five members is optional in the record, yet each is marked kRequired in Fields.
struct OpenStack : Record<OpenStack> {
  std::optional<std::string> ID;
  std::optional<std::string> IPAddress;
  std::optional<std::string> Name;
  // NextVLANID is held as a double, like VlanID in Network, and maps to the key nextVLANID.
  std::optional<double> NextVLANID;
  std::optional<std::string> Region;

  static constexpr std::string_view kName = "OpenStack";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ID, "id", kRequired),
        QI_FIELD(IPAddress, "ipAddress", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(NextVLANID, "nextVLANID", kRequired),
        QI_FIELD(Region, "region", kRequired),
    };
  }
};

}  // namespace qi::models
