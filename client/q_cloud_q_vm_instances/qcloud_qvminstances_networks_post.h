// "qcloud.qvminstances.networks.post": attaches a network to a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_add_network.h"
#include "models/qvm_instance_network.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Posts a models::QVMInstanceAddNetwork to the networks collection. The 201 Created reply is read
// into the singular models::QVMInstanceNetwork, not the plural type that both gets use. 400, 409,
// 422 and 500 become named errors, such as QcloudQvminstancesNetworksPostConflict.
QI_OPERATION(
    QcloudQvminstancesNetworksPost, "qcloud.qvminstances.networks.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/networks",
    (QI_BODY(models::QVMInstanceAddNetwork),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(201, Created, models::QVMInstanceNetwork),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
