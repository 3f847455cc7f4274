// "serviceBroker.health.head": the broker's health, asked without a body: only
// the status tells.
#pragma once

#include "client/error_payload.h"
#include "models/health.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

QI_OPERATION(
    ServiceBrokerHealthHead, "serviceBroker.health.head", "HEAD",
    "/broker/v1/health",
    (),
    (QI_REF(200, OK, models::Health),
     QI_ERR(400, BadRequest)))

}  // namespace qi::client::zazo_service_broker
