// "qcloud.qvminstances.networks.get": one network attachment of a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_networks.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// Same path as the delete, but read with GET and no body. A 200 gives a
// models::QVMInstanceNetworks record, and 404 and 500 become named errors, so a 400, which the
// list call declares, is undeclared here.
QI_OPERATION(
    QcloudQvminstancesNetworksGet, "qcloud.qvminstances.networks.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/networks/{network_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_REF(200, OK, models::QVMInstanceNetworks),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
