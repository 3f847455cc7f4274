// "qcloud.qvminstances.networks.getall": the network attachments of a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_networks.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Uses the same response type as the single get, models::QVMInstanceNetworks, but needs no
// network_id. 400 and 500 are named errors; 404 is not declared, so it is reported as an
// undeclared status.
QI_OPERATION(
    QcloudQvminstancesNetworksGetall, "qcloud.qvminstances.networks.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/networks",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(200, OK, models::QVMInstanceNetworks),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
