// The values a broker service instance had before an update.
#pragma once

#include "models/model.h"

namespace qi::models {

// All four members are plain strings tagged kOptional, so an unset value and an empty string look
// the same. The keys end in "_id", where the provision request uses "organization_guid" and
// "space_guid".
struct ServiceInstancePreviousValues : Record<ServiceInstancePreviousValues> {
  std::string OrganizationID;
  std::string PlanID;
  std::string ServiceID;
  std::string SpaceID;

  static constexpr std::string_view kName = "ServiceInstancePreviousValues";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(OrganizationID, "organization_id", kOptional),
        QI_FIELD(PlanID, "plan_id", kOptional),
        QI_FIELD(ServiceID, "service_id", kOptional),
        QI_FIELD(SpaceID, "space_id", kOptional),
    };
  }
};

}  // namespace qi::models
