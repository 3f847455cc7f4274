// "serviceBroker.hardwareplatforms.get": the hardware platforms the broker
// offers, for one region zone if given.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/hardware_platforms.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::hardware_platforms {

QI_OPERATION(
    ServiceBrokerHardwareplatformsGet, "serviceBroker.hardwareplatforms.get", "GET",
    "/broker/v1/hardware-platforms",
    (QI_QUERY(RegionZone, "regionZone", std::optional<std::string>)),
    (QI_IN_PLACE(200, OK, std::optional<models::HardwarePlatforms>),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::hardware_platforms
