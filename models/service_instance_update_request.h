// The body that changes a broker service instance.
#pragma once

#include "models/context.h"
#include "models/model.h"
#include "models/service_instance_previous_values.h"

namespace qi::models {

// Here only ServiceID is tagged kRequired, and PlanID is a plain string tagged kOptional. That is
// the reverse of its form in ServiceInstanceProvisionRequest, where PlanID is std::optional and
// tagged kRequired.
struct ServiceInstanceUpdateRequest : Record<ServiceInstanceUpdateRequest> {
  ::qi::models::Context Context;
  Object Parameters;
  std::string PlanID;
  // A std::optional, so a request can leave the whole nested record unset instead of holding one
  // of four empty strings.
  std::optional<::qi::models::ServiceInstancePreviousValues> PreviousValues;
  std::optional<std::string> ServiceID;

  static constexpr std::string_view kName = "ServiceInstanceUpdateRequest";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Context, "context", kOptional),
        QI_FIELD(Parameters, "parameters", kOptional),
        QI_FIELD(PlanID, "plan_id", kOptional),
        QI_FIELD(PreviousValues, "previous_values", kOptional),
        QI_FIELD(ServiceID, "service_id", kRequired),
    };
  }
};

}  // namespace qi::models
