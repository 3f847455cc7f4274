// "qcloud.networks.delete": deletes a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// Only 200 succeeds, and it reads a free-form models::Object in place. The tests expect a JSON
// null for an empty body, 1.50 kept as written, and Undeclared(404) for a 404.
QI_OPERATION(
    QcloudNetworksDelete, "qcloud.networks.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
