// The body that enables or disables a service instance on the broker's
// platform interface.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceInstanceRequest : Record<ServiceInstanceRequest> {
  std::optional<bool> Enabled;
  std::string InitiatorID;
  std::string ReasonCode;

  static constexpr std::string_view kName = "ServiceInstanceRequest";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Enabled, "enabled", kRequired),
        QI_FIELD(InitiatorID, "initiator_id", kOptional),
        QI_FIELD(ReasonCode, "reason_code", kOptional),
    };
  }
};

}  // namespace qi::models
