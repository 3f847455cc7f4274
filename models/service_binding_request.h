// The body that creates a broker binding.
#pragma once

#include "models/context.h"
#include "models/model.h"
#include "models/service_binding_resource_object.h"

namespace qi::models {

// AppGUID occurs both here and inside BindResource, with the key app_guid and the kOptional flag
// in both places.
struct ServiceBindingRequest : Record<ServiceBindingRequest> {
  std::string AppGUID;
  std::optional<::qi::models::ServiceBindingResourceObject> BindResource;
  ::qi::models::Context Context;
  Object Parameters;
  std::optional<std::string> PlanID;
  std::optional<std::string> ServiceID;

  static constexpr std::string_view kName = "ServiceBindingRequest";
  // PlanID and ServiceID are the only kRequired entries, and every key is snake_case.
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AppGUID, "app_guid", kOptional),
        QI_FIELD(BindResource, "bind_resource", kOptional),
        QI_FIELD(Context, "context", kOptional),
        QI_FIELD(Parameters, "parameters", kOptional),
        QI_FIELD(PlanID, "plan_id", kRequired),
        QI_FIELD(ServiceID, "service_id", kRequired),
    };
  }
};

}  // namespace qi::models
