// The virtual-server instance operations that act on one instance: state
// actions, capture, clone, console and maintenance operations.
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"

namespace qi::client::q_cloud_q_vm_instances {

QI_SLOT_AUTH_DEF(QcloudQvminstancesActionPost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesCapturePost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesClonePost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesConsolePost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesOperationsPost)

}  // namespace qi::client::q_cloud_q_vm_instances
