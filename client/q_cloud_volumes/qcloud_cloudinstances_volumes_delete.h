// "qcloud.cloudinstances.volumes.delete": deletes a volume of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// The two identifiers fill the braces of the path template. A 200 answer holds a free-form
// models::Object in place, and 400, 410 and 500 are the declared errors; a 404 is not among them,
// so it would be an undeclared status.
QI_OPERATION(
    QcloudCloudinstancesVolumesDelete, "qcloud.cloudinstances.volumes.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(VolumeID, "volume_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
