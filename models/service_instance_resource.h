// A broker service instance as the broker reports it.
#pragma once

#include "models/model.h"

namespace qi::models {

// Every member is a plain value tagged kOptional, so PlanID and ServiceID here read as empty
// strings when unset. In the provision request they are std::optional instead.
struct ServiceInstanceResource : Record<ServiceInstanceResource> {
  std::string DashboardURL;
  Object Parameters;
  std::string PlanID;
  std::string ServiceID;

  static constexpr std::string_view kName = "ServiceInstanceResource";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DashboardURL, "dashboard_url", kOptional),
        QI_FIELD(Parameters, "parameters", kOptional),
        QI_FIELD(PlanID, "plan_id", kOptional),
        QI_FIELD(ServiceID, "service_id", kOptional),
    };
  }
};

}  // namespace qi::models
