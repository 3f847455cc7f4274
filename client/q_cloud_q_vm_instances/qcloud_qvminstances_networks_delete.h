// "qcloud.qvminstances.networks.delete": detaches a network from a virtual server.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_remove_network.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// A DELETE that still carries a body, models::QVMInstanceRemoveNetwork. The QI_PATH entries are
// listed by name, not in path order, and each is placed by its quoted name, so network_id still
// lands last. 410 Gone is a named error only here.
QI_OPERATION(
    QcloudQvminstancesNetworksDelete, "qcloud.qvminstances.networks.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/networks/{network_id}",
    (QI_BODY(models::QVMInstanceRemoveNetwork),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(NetworkID, "network_id"),
     QI_PATH(QvmInstanceID, "qvm_instance_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_q_vm_instances
