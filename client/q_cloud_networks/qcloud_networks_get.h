// "qcloud.networks.get": one network of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// A 200 body decodes into models::Network, and one that does not decode, such as a string vlanID,
// fails the call. The 404 error carries the Error record, and 410 is undeclared.
QI_OPERATION(
    QcloudNetworksGet, "qcloud.networks.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id")),
    (QI_REF(200, OK, models::Network),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
