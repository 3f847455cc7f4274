// "qcloud.networks.put": changes a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network.h"
#include "models/network_update.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// The models::NetworkUpdate body is sent with unset list members as null. For a Gateway of "",
// that is {"dnsServers":null,"gateway":"","ipAddressRanges":null}. A 200 returns the network, and
// a 404 is undeclared.
QI_OPERATION(
    QcloudNetworksPut, "qcloud.networks.put", "PUT",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}",
    (QI_BODY(models::NetworkUpdate),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id")),
    (QI_REF(200, OK, models::Network),
     QI_ERR(400, BadRequest),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
