// "qcloud.qvminstances.volumes.delete": detaches a volume from a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

// The three path parameters fill the template in its nesting order: cloud instance, virtual
// server, then volume. The only declared success is 202 with an in-place models::Object. Six error
// statuses are declared, among them 401 and 403, which the other volume operations here do not
// list.
QI_OPERATION(
    QcloudQvminstancesVolumesDelete, "qcloud.qvminstances.volumes.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/volumes/{volume_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id"),
     QI_PATH(VolumeID, "volume_id")),
    (QI_IN_PLACE(202, Accepted, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(401, Unauthorized),
     QI_ERR(403, Forbidden),
     QI_ERR(404, NotFound),
     QI_ERR(409, Conflict),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
