// "qcloud.v2.volumes.post": creates a number of like volumes in a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/multi_volumes_create.h"
#include "models/volumes.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

QI_OPERATION(
    QcloudV2VolumesPost, "qcloud.v2.volumes.post", "POST",
    "/qcloud/v2/cloud-instances/{cloud_instance_id}/volumes",
    (QI_BODY(models::MultiVolumesCreate),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(201, Created, models::Volumes),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
