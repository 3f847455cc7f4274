// One page of the resource controller's listing of service instances.
#pragma once

#include "models/instances.h"
#include "models/model.h"

namespace qi::models {

struct InstancesResponse {
  using Self = InstancesResponse;
  int64_t RowsCount = 0;
  // Path and query of the next page; empty on the last page.
  std::string NextURL;
  std::optional<Instances> Resources;

  static constexpr std::string_view kName = "InstancesResponse";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(RowsCount, "rows_count", kAlways),
        QI_FIELD(NextURL, "next_url", kAlways),
        QI_FIELD(Resources, "resources", kAlways),
    };
  }
};

}  // namespace qi::models
