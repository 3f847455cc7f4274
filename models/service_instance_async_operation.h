// The answer of an accepted provisioning or update of a broker service
// instance: where its dashboard is and the operation to poll.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceInstanceAsyncOperation : Record<ServiceInstanceAsyncOperation> {
  std::string DashboardURL;
  std::string Operation;

  static constexpr std::string_view kName = "ServiceInstanceAsyncOperation";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DashboardURL, "dashboard_url", kOptional),
        QI_FIELD(Operation, "operation", kOptional),
    };
  }
};

}  // namespace qi::models
