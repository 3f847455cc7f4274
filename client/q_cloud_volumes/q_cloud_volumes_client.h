// The client of the API tag q_cloud_volumes: the volumes of a cloud instance
// (list, read, create, update, delete, bulk creation, clone) and the volumes
// attached to one virtual server (list, read, attach, change, make bootable,
// detach), one method per operation in byte order of their names, then
// SetTransport.
#pragma once

#include "client/q_cloud_volumes/qcloud_cloudinstances_volumes_delete.h"
#include "client/q_cloud_volumes/qcloud_cloudinstances_volumes_get.h"
#include "client/q_cloud_volumes/qcloud_cloudinstances_volumes_getall.h"
#include "client/q_cloud_volumes/qcloud_cloudinstances_volumes_post.h"
#include "client/q_cloud_volumes/qcloud_cloudinstances_volumes_put.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_delete.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_get.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_getall.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_post.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_put.h"
#include "client/q_cloud_volumes/qcloud_qvminstances_volumes_setboot_put.h"
#include "client/q_cloud_volumes/qcloud_v2_volumes_post.h"
#include "client/q_cloud_volumes/qcloud_volumes_clone_post.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

#define QI_Q_CLOUD_VOLUMES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudCloudinstancesVolumesDelete) \
  AUTH(QcloudCloudinstancesVolumesGet) \
  AUTH(QcloudCloudinstancesVolumesGetall) \
  AUTH(QcloudCloudinstancesVolumesPost) \
  AUTH(QcloudCloudinstancesVolumesPut) \
  AUTH(QcloudQvminstancesVolumesDelete) \
  AUTH(QcloudQvminstancesVolumesGet) \
  AUTH(QcloudQvminstancesVolumesGetall) \
  AUTH(QcloudQvminstancesVolumesPost) \
  AUTH(QcloudQvminstancesVolumesPut) \
  AUTH(QcloudQvminstancesVolumesSetbootPut) \
  AUTH(QcloudV2VolumesPost) \
  AUTH(QcloudVolumesClonePost)

QI_TAG_CLIENT_DECLARE("q_cloud_volumes", QI_Q_CLOUD_VOLUMES_OPERATIONS)

}  // namespace qi::client::q_cloud_volumes
