// "serviceBroker.openstacks.servers.get": one virtual server of a deployment
// with its owner.
#pragma once

#include "client/error_payload.h"
#include "models/host_qvm_instance.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

// Each path value is percent-escaped within its segment, so "a b/c" goes out as a%20b%2Fc and its
// slash adds no segment. 200 yields HostQVMInstance; 400, 404 and 500 get named errors.
QI_OPERATION(
    ServiceBrokerOpenstacksServersGet, "serviceBroker.openstacks.servers.get", "GET",
    "/broker/v1/openstacks/{openstack_id}/servers/{qvm_instance_id}",
    (QI_PATH(OpenstackID, "openstack_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(200, OK, models::HostQVMInstance),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::open_stacks
