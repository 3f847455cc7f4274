// The client of the API tag q_cloud_snapshots: the snapshots of a cloud
// instance, one method per operation in byte order of their names, then
// SetTransport.
#pragma once

#include "client/q_cloud_snapshots/qcloud_cloudinstances_snapshots_delete.h"
#include "client/q_cloud_snapshots/qcloud_cloudinstances_snapshots_get.h"
#include "client/q_cloud_snapshots/qcloud_cloudinstances_snapshots_getall.h"
#include "client/q_cloud_snapshots/qcloud_cloudinstances_snapshots_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

#define QI_Q_CLOUD_SNAPSHOTS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudCloudinstancesSnapshotsDelete) \
  AUTH(QcloudCloudinstancesSnapshotsGet) \
  AUTH(QcloudCloudinstancesSnapshotsGetall) \
  AUTH(QcloudCloudinstancesSnapshotsPut)

QI_TAG_CLIENT_DECLARE("q_cloud_snapshots", QI_Q_CLOUD_SNAPSHOTS_OPERATIONS)

}  // namespace qi::client::q_cloud_snapshots
