// "qcloud.qvminstances.clone.post": clones a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance.h"
#include "models/qvm_instance_clone.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Unlike the action and capture calls, the one success status, 202, is read through QI_REF into a
// models::QVMInstance record. The body is a models::QVMInstanceClone, and 400, 409, 422 and 500
// become named errors such as QcloudQvminstancesClonePostConflict.
QI_OPERATION(
    QcloudQvminstancesClonePost, "qcloud.qvminstances.clone.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/clone",
    (QI_BODY(models::QVMInstanceClone),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(202, Accepted, models::QVMInstance),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
