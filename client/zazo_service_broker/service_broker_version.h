// "serviceBroker.version": the broker's version.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/version.h"
#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

// No parameters. The client's operation list marks this one AUTH, so it takes the authorisation
// writer. 200 reads a Version, 400 a BadRequest.
QI_OPERATION(
    ServiceBrokerVersion, "serviceBroker.version", "GET",
    "/broker/v1/version",
    (),
    (QI_REF(200, OK, models::Version),
     QI_ERR(400, BadRequest)))

}  // namespace qi::client::zazo_service_broker
