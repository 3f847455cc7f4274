// The body that provisions a broker service instance.
#pragma once

#include "models/context.h"
#include "models/model.h"

namespace qi::models {

// Only PlanID and ServiceID are std::optional and tagged kRequired. The rest are plain members
// tagged kOptional, so their defaults (empty strings and an empty Context and Object) are all that
// marks them unset.
struct ServiceInstanceProvisionRequest : Record<ServiceInstanceProvisionRequest> {
  ::qi::models::Context Context;
  // Keyed "organization_guid", as SpaceGUID is keyed "space_guid", where
  // ServiceInstancePreviousValues uses "organization_id" and "space_id".
  std::string OrganizationGUID;
  Object Parameters;
  std::optional<std::string> PlanID;
  std::optional<std::string> ServiceID;
  std::string SpaceGUID;

  static constexpr std::string_view kName = "ServiceInstanceProvisionRequest";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Context, "context", kOptional),
        QI_FIELD(OrganizationGUID, "organization_guid", kOptional),
        QI_FIELD(Parameters, "parameters", kOptional),
        QI_FIELD(PlanID, "plan_id", kRequired),
        QI_FIELD(ServiceID, "service_id", kRequired),
        QI_FIELD(SpaceGUID, "space_guid", kOptional),
    };
  }
};

}  // namespace qi::models
