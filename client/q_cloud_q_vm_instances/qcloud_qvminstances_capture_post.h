// "qcloud.qvminstances.capture.post": captures a virtual server into an image.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_capture.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Two success statuses are declared, so the result has a separate slot for 200 and for 202, each
// decoded in place as a models::Object. Only 500 is a named error, so a 400 or 404 comes back as
// an undeclared status.
QI_OPERATION(
    QcloudQvminstancesCapturePost, "qcloud.qvminstances.capture.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/capture",
    (QI_BODY(models::QVMInstanceCapture),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_IN_PLACE(202, Accepted, models::Object),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
