// "qcloud.qvminstances.volumes.setboot.put": makes a volume the boot volume of a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// A PUT with no body, so the three path identifiers are the whole request. A 200 answer holds an
// in-place models::Object, and 400, 404 and 500 are the declared errors.
QI_OPERATION(
    QcloudQvminstancesVolumesSetbootPut, "qcloud.qvminstances.volumes.setboot.put", "PUT",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/volumes/{volume_id}/setboot",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id"),
     QI_PATH(VolumeID, "volume_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
