// "serviceBroker.openstacks.openstack.get": one deployment with its hosts.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/open_stack_info.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

// An unset OpenstackID leaves the target ending in a slash, and the request is still sent. 403 is
// not declared, so it reads as undeclared, while 400, 404 and 500 get named errors.
QI_OPERATION(
    ServiceBrokerOpenstacksOpenstackGet, "serviceBroker.openstacks.openstack.get", "GET",
    "/broker/v1/openstacks/{openstack_id}",
    (QI_PATH(OpenstackID, "openstack_id")),
    (QI_REF(200, OK, models::OpenStackInfo),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::open_stacks
