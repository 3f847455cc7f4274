// "qcloud.qvminstances.operations.post": runs a maintenance operation (a job or a boot) on a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_operation.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

QI_OPERATION(
    QcloudQvminstancesOperationsPost, "qcloud.qvminstances.operations.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/operations",
    (QI_BODY(models::QVMInstanceOperation),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
