// "serviceBroker.openstacks.post": registers a deployment; 200 when it was
// registered already, 201 when it is new.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/open_stack.h"
#include "models/open_stack_create.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

QI_OPERATION(
    ServiceBrokerOpenstacksPost, "serviceBroker.openstacks.post", "POST",
    "/broker/v1/openstacks",
    (QI_BODY(models::OpenStackCreate)),
    (QI_REF(200, OK, models::OpenStack),
     QI_REF(201, Created, models::OpenStack),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::open_stacks
