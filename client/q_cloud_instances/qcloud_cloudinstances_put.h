// "qcloud.cloudinstances.put": changes the limits of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/cloud_instance.h"
#include "models/cloud_instance_update.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_instances {

// The optional CloudInstanceUpdate body carries only the fields that were set. A 200 returns the
// CloudInstance, and 400, 422 and 500 give typed errors; the tests treat 404 as undeclared.
QI_OPERATION(
    QcloudCloudinstancesPut, "qcloud.cloudinstances.put", "PUT",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}",
    (QI_BODY(models::CloudInstanceUpdate),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::CloudInstance),
     QI_ERR(400, BadRequest),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_instances
