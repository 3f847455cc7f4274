// "qcloud.qvminstances.console.post": asks for the console of a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_console.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Takes no body, only the two path IDs. A 201 Created is read into a models::QVMInstanceConsole,
// and 422 and 500 become named errors, so a 400 or 404 surfaces as an undeclared status rather
// than a named error.
QI_OPERATION(
    QcloudQvminstancesConsolePost, "qcloud.qvminstances.console.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/console",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(201, Created, models::QVMInstanceConsole),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
