// "qcloud.networks.ports.put": changes a port of a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network_port.h"
#include "models/network_port_update.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// The update body is optional: the tests send an empty body when none is set, and send an empty
// QvmInstanceID as "qvmInstanceID":"". A 200 gives the port as models::NetworkPort, and a 404 is
// undeclared.
QI_OPERATION(
    QcloudNetworksPortsPut, "qcloud.networks.ports.put", "PUT",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}/ports/{port_id}",
    (QI_BODY(models::NetworkPortUpdate),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id"),
     QI_PATH(PortID, "port_id")),
    (QI_REF(200, OK, models::NetworkPort),
     QI_ERR(400, BadRequest),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
