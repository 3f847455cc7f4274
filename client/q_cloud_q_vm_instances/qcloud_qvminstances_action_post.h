// "qcloud.qvminstances.action.post": runs a start, stop or reboot action on a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_action.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Sends the models::QVMInstanceAction body as JSON to the path with both IDs filled in by their
// quoted names. A 200 is decoded in place as a models::Object, while 400, 404 and 500 become named
// errors such as QcloudQvminstancesActionPostNotFound.
QI_OPERATION(
    QcloudQvminstancesActionPost, "qcloud.qvminstances.action.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/action",
    (QI_BODY(models::QVMInstanceAction),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
