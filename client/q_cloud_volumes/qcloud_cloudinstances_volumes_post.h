// "qcloud.cloudinstances.volumes.post": creates a data volume in a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/create_data_volume.h"
#include "models/model.h"
#include "models/volume.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// The body is a models::CreateDataVolume, and the path needs only the cloud instance. The only
// declared success is 202 with the new models::Volume, so a 200 or 201 answer would count as an
// undeclared status.
QI_OPERATION(
    QcloudCloudinstancesVolumesPost, "qcloud.cloudinstances.volumes.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes",
    (QI_BODY(models::CreateDataVolume),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(202, Accepted, models::Volume),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
