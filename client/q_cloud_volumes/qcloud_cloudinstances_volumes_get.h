// "qcloud.cloudinstances.volumes.get": one volume of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/volume.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// A 200 answer is read as a models::Volume reached through a pointer, unlike the in-place object
// of the delete. 400, 404 and 500 are the declared errors, and any other status is undeclared.
QI_OPERATION(
    QcloudCloudinstancesVolumesGet, "qcloud.cloudinstances.volumes.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(VolumeID, "volume_id")),
    (QI_REF(200, OK, models::Volume),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
