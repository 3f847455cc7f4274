// "serviceBroker.openstacks.hosts.get": one host of a deployment with the
// virtual servers on it and their owners.
#pragma once

#include "client/error_payload.h"
#include "models/host_info.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

QI_OPERATION(
    ServiceBrokerOpenstacksHostsGet, "serviceBroker.openstacks.hosts.get", "GET",
    "/broker/v1/openstacks/{openstack_id}/hosts/{hostname}",
    (QI_PATH(Hostname, "hostname"),
     QI_PATH(OpenstackID, "openstack_id")),
    (QI_REF(200, OK, models::HostInfo),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::open_stacks
