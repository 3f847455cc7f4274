// "qcloud.cloudinstances.snapshots.delete": deletes a snapshot.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

// Declares the DELETE of one snapshot, filling both path parameters into the template. A 202
// answer yields a models::Object held in place, and 400, 410 and 500 become typed errors. As the
// tests show, 200, 204 and 404 are undeclared.
QI_OPERATION(
    QcloudCloudinstancesSnapshotsDelete, "qcloud.cloudinstances.snapshots.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(SnapshotID, "snapshot_id")),
    (QI_IN_PLACE(202, Accepted, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_snapshots
