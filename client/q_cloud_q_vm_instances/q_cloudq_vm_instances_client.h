// The client of the API tag q_cloud_q_vm_instances: the operations on the
// virtual servers of a cloud instance, one method per operation in byte order
// of their names, then SetTransport.
#pragma once

#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_action_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_capture_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_clone_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_console_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_delete.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_get.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_getall.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_networks_delete.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_networks_get.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_networks_getall.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_networks_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_operations_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_put.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_snapshots_getall.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_snapshots_post.h"
#include "client/q_cloud_q_vm_instances/qcloud_qvminstances_snapshots_restore_post.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_q_vm_instances {

// X-macro over the tag's 17 operations, listed in the same order as the includes above. The caller
// supplies AUTH and NOAUTH, but every entry here goes through AUTH, so NOAUTH is never expanded.
// Each name also appears in a QI_SLOT_AUTH_DEF in one of the tag's three .cpp files: five in the
// client file, five in the actions file and seven in the attachments file, which together cover
// the list.
#define QI_Q_CLOUD_Q_VM_INSTANCES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudQvminstancesActionPost) \
  AUTH(QcloudQvminstancesCapturePost) \
  AUTH(QcloudQvminstancesClonePost) \
  AUTH(QcloudQvminstancesConsolePost) \
  AUTH(QcloudQvminstancesDelete) \
  AUTH(QcloudQvminstancesGet) \
  AUTH(QcloudQvminstancesGetall) \
  AUTH(QcloudQvminstancesNetworksDelete) \
  AUTH(QcloudQvminstancesNetworksGet) \
  AUTH(QcloudQvminstancesNetworksGetall) \
  AUTH(QcloudQvminstancesNetworksPost) \
  AUTH(QcloudQvminstancesOperationsPost) \
  AUTH(QcloudQvminstancesPost) \
  AUTH(QcloudQvminstancesPut) \
  AUTH(QcloudQvminstancesSnapshotsGetall) \
  AUTH(QcloudQvminstancesSnapshotsPost) \
  AUTH(QcloudQvminstancesSnapshotsRestorePost)

// Declares the tag's client from the list above under the tag name "q_cloud_q_vm_instances". The
// tests reach it as Client and New through testing::TagTest<Client, New>.
QI_TAG_CLIENT_DECLARE("q_cloud_q_vm_instances", QI_Q_CLOUD_Q_VM_INSTANCES_OPERATIONS)

}  // namespace qi::client::q_cloud_q_vm_instances
