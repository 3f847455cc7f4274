// One OpenStack deployment with its hosts.
#pragma once

#include "models/model.h"
#include "models/host_info.h"

namespace qi::models {

// Pairs a region with a list of HostInfo entries; both are marked kRequired, and each list entry
// is optional so a null host can be held in place.
struct OpenStackInfo : Record<OpenStackInfo> {
  std::optional<std::vector<std::optional<::qi::models::HostInfo>>> Hosts;
  std::optional<std::string> Region;

  static constexpr std::string_view kName = "OpenStackInfo";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Hosts, "hosts", kRequired),
        QI_FIELD(Region, "region", kRequired),
    };
  }
};

}  // namespace qi::models
