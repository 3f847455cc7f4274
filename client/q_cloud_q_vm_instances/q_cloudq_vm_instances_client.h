// The client of the API tag q_cloud_q_vm_instances: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

#define QI_Q_CLOUD_Q_VM_INSTANCES_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_q_vm_instances", QI_Q_CLOUD_Q_VM_INSTANCES_OPERATIONS)

}  // namespace qi::client::q_cloud_q_vm_instances
