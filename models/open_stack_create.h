// The request that registers an OpenStack deployment.
#pragma once

#include "models/model.h"

namespace qi::models {

// Carries the keys ipAddress, name and region that OpenStack also has; id and nextVLANID are not
// part of the request.
struct OpenStackCreate : Record<OpenStackCreate> {
  std::optional<std::string> IPAddress;
  std::optional<std::string> Name;
  std::optional<std::string> Region;

  static constexpr std::string_view kName = "OpenStackCreate";
  static constexpr auto Fields() {
    // All three entries are marked kRequired.
    return std::tuple{
        QI_FIELD(IPAddress, "ipAddress", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Region, "region", kRequired),
    };
  }
};

}  // namespace qi::models
