// "qcloud.cloudinstances.snapshots.put": changes the name or description of
// a snapshot.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/snapshot_update.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

// Declares the PUT that sends a models::SnapshotUpdate JSON body to one snapshot, filling both
// path parameters. A 200 answer holds a free-form models::Object in place rather than a snapshot.
// The statuses 400, 404 and 500 become typed errors, and the tests show 202 is undeclared.
QI_OPERATION(
    QcloudCloudinstancesSnapshotsPut, "qcloud.cloudinstances.snapshots.put", "PUT",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}",
    (QI_BODY(models::SnapshotUpdate),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(SnapshotID, "snapshot_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_snapshots
