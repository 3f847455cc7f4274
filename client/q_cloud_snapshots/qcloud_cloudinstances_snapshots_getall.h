// "qcloud.cloudinstances.snapshots.getall": the snapshots of a cloud
// instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/snapshots.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

// Declares the GET of the snapshot list of one cloud instance. A 200 answer gives a record
// pointing at models::Snapshots, and 400 and 500 give typed errors. The tests show 404, 409, 410
// and 422 are undeclared.
QI_OPERATION(
    QcloudCloudinstancesSnapshotsGetall, "qcloud.cloudinstances.snapshots.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots",
    (QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::Snapshots),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_snapshots
