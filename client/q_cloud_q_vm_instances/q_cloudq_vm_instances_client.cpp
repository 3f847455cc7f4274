// The client of the virtual-server instance tag, in three files so that its
// operations compile in parallel: the instances themselves here, their
// actions in q_cloudq_vm_instances_actions.cpp, their networks and snapshots
// in q_cloudq_vm_instances_attachments.cpp.
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"

namespace qi::client::q_cloud_q_vm_instances {

QI_SLOT_AUTH_DEF(QcloudQvminstancesDelete)
QI_SLOT_AUTH_DEF(QcloudQvminstancesGet)
QI_SLOT_AUTH_DEF(QcloudQvminstancesGetall)
QI_SLOT_AUTH_DEF(QcloudQvminstancesPost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesPut)

QI_TAG_CLIENT_FACTORY()

}  // namespace qi::client::q_cloud_q_vm_instances
