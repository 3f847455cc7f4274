// "qcloud.networks.post": creates a network.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/network.h"
#include "models/network_create.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// Both 200 and 201 are declared with the same models::Network record, so the result holds ok,
// created and the error, and the status decides which slot is filled. The tests expect 202 to be
// undeclared.
QI_OPERATION(
    QcloudNetworksPost, "qcloud.networks.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks",
    (QI_BODY(models::NetworkCreate),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::Network),
     QI_REF(201, Created, models::Network),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
