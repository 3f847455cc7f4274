// "qcloud.qvminstances.getall": the virtual servers of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instances.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Needs only the cloud instance ID, which fills the single placeholder; a null params pointer
// leaves that segment empty, as the SAP test's get no params case shows. A 200 gives
// models::QVMInstances.
QI_OPERATION(
    QcloudQvminstancesGetall, "qcloud.qvminstances.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances",
    (QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::QVMInstances),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
