// "qcloud.qvminstances.snapshots.post": takes a snapshot of a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/snapshot_create.h"
#include "models/snapshot_create_response.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Sends a models::SnapshotCreate and reads the 202 Accepted reply into a
// models::SnapshotCreateResponse rather than the models::Snapshot that the restore call returns.
// 400, 409 and 500 become named errors, and a 200 or 201 counts as undeclared.
QI_OPERATION(
    QcloudQvminstancesSnapshotsPost, "qcloud.qvminstances.snapshots.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/snapshots",
    (QI_BODY(models::SnapshotCreate),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(202, Accepted, models::SnapshotCreateResponse),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
