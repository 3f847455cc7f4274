// "qcloud.qvminstances.snapshots.restore.post": restores a virtual server from one of its snapshots.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/snapshot.h"
#include "models/snapshot_restore.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Carries the only query parameter among these calls, restore_fail_action, held as
// std::optional<std::string> so that it can stay unset. Parameters are listed by name, so it sits
// among the path IDs, and snapshot_id still goes just before /restore by its name. A 202 gives a
// models::Snapshot.
QI_OPERATION(
    QcloudQvminstancesSnapshotsRestorePost, "qcloud.qvminstances.snapshots.restore.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/snapshots/{snapshot_id}/restore",
    (QI_BODY(models::SnapshotRestore),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id"),
     QI_QUERY(RestoreFailAction, "restore_fail_action", std::optional<std::string>),
     QI_PATH(SnapshotID, "snapshot_id")),
    (QI_REF(202, Accepted, models::Snapshot),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
