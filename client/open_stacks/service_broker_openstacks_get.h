// "serviceBroker.openstacks.get": the OpenStack deployments the broker knows,
// one per region.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/open_stacks.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

QI_OPERATION(
    ServiceBrokerOpenstacksGet, "serviceBroker.openstacks.get", "GET",
    "/broker/v1/openstacks",
    (),
    (QI_REF(200, OK, models::OpenStacks),
     QI_ERR(400, BadRequest),
     QI_ERR(403, Forbidden),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::open_stacks
