// The address metrics of one network: an inline object of Network, whose
// failures carry the parent's key in front of their own.
#pragma once

#include "models/model.h"

namespace qi::models {

struct NetworkIPAddressMetrics : Record<NetworkIPAddressMetrics> {
  std::optional<double> Available;
  std::optional<double> Total;
  std::optional<double> Used;
  std::optional<double> Utilization;

  static constexpr std::string_view kName = "NetworkIPAddressMetrics";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Available, "available", kRequired, FailureName("ipAddressMetrics.available")),
        QI_FIELD(Total, "total", kRequired, FailureName("ipAddressMetrics.total")),
        QI_FIELD(Used, "used", kRequired, FailureName("ipAddressMetrics.used")),
        QI_FIELD(Utilization, "utilization", kRequired, FailureName("ipAddressMetrics.utilization")),
    };
  }
};

}  // namespace qi::models
