// "qcloud.networks.ports.getall": the ports of a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network_ports.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// Lists a network's ports as models::NetworkPorts on 200. Only 400 and 500 are declared errors,
// and the tests expect a 404 to give Undeclared(404) rather than an error record.
QI_OPERATION(
    QcloudNetworksPortsGetall, "qcloud.networks.ports.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}/ports",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id")),
    (QI_REF(200, OK, models::NetworkPorts),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
