// "qcloud.networks.ports.post": creates a port of a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network_port.h"
#include "models/network_port_create.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// Only 201 is declared as success, so the result has one record slot before the error. The tests
// expect a 200 to give Undeclared(200) and no record, even when its body is a valid port.
QI_OPERATION(
    QcloudNetworksPortsPost, "qcloud.networks.ports.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}/ports",
    (QI_BODY(models::NetworkPortCreate),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id")),
    (QI_REF(201, Created, models::NetworkPort),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
