// "serviceBroker.health": the broker's health.
#pragma once

#include "client/error_payload.h"
#include "models/health.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

// No parameters; a 200 answer is read as a Health record, a 400 as a BadRequest error, and any
// other status gives an undeclared-status error.
QI_OPERATION(
    ServiceBrokerHealth, "serviceBroker.health", "GET",
    "/broker/v1/health",
    (),
    (QI_REF(200, OK, models::Health),
     QI_ERR(400, BadRequest)))

}  // namespace qi::client::zazo_service_broker
