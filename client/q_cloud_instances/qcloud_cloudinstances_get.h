// "qcloud.cloudinstances.get": one cloud instance in full.
#pragma once

#include "client/error_payload.h"
#include "models/cloud_instance.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_instances {

// A 200 decodes to a CloudInstance record. 400, 404 and 500 give typed errors, and the tests
// expect 410 and 422 to be undeclared.
QI_OPERATION(
    QcloudCloudinstancesGet, "qcloud.cloudinstances.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::CloudInstance),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_instances
