// The answer of a finished provisioning of a broker service instance.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceInstanceProvision : Record<ServiceInstanceProvision> {
  std::string DashboardURL;

  static constexpr std::string_view kName = "ServiceInstanceProvision";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DashboardURL, "dashboard_url", kOptional),
    };
  }
};

}  // namespace qi::models
