#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"

namespace qi::client::q_cloud_q_vm_instances {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_Q_VM_INSTANCES_OPERATIONS)

}  // namespace qi::client::q_cloud_q_vm_instances
