// The virtual-server instance operations on an instance's networks and
// snapshots.
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"

namespace qi::client::q_cloud_q_vm_instances {

QI_SLOT_AUTH_DEF(QcloudQvminstancesNetworksDelete)
QI_SLOT_AUTH_DEF(QcloudQvminstancesNetworksGet)
QI_SLOT_AUTH_DEF(QcloudQvminstancesNetworksGetall)
QI_SLOT_AUTH_DEF(QcloudQvminstancesNetworksPost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesSnapshotsGetall)
QI_SLOT_AUTH_DEF(QcloudQvminstancesSnapshotsPost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesSnapshotsRestorePost)

}  // namespace qi::client::q_cloud_q_vm_instances
