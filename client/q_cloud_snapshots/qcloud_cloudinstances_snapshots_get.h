// "qcloud.cloudinstances.snapshots.get": one snapshot of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/snapshot.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

// Declares the GET of one snapshot by cloud instance and snapshot id. A 200 answer gives a record
// whose payload is a models::Snapshot reached through a pointer; the tests show it is present even
// for an empty body. The statuses 400, 404 and 500 give typed errors.
QI_OPERATION(
    QcloudCloudinstancesSnapshotsGet, "qcloud.cloudinstances.snapshots.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(SnapshotID, "snapshot_id")),
    (QI_REF(200, OK, models::Snapshot),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_snapshots
