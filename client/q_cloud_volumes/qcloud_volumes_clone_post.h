// "qcloud.volumes.clone.post": clones volumes of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/volumes_clone_request.h"
#include "models/volumes_clone_response.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// The literal clone segment stands where the single-volume paths place {volume_id}. The body is a
// models::VolumesCloneRequest, a 200 answer is read as a models::VolumesCloneResponse through a
// pointer, and 400, 409 and 500 are declared errors.
QI_OPERATION(
    QcloudVolumesClonePost, "qcloud.volumes.clone.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/clone",
    (QI_BODY(models::VolumesCloneRequest),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::VolumesCloneResponse),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
