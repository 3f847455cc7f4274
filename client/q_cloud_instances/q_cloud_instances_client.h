// The client of the API tag q_cloud_instances: the operations on one cloud
// instance as a whole, one method per operation in byte order of their names,
// then SetTransport.
#pragma once

#include "client/q_cloud_instances/qcloud_cloudinstances_delete.h"
#include "client/q_cloud_instances/qcloud_cloudinstances_get.h"
#include "client/q_cloud_instances/qcloud_cloudinstances_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_instances {

#define QI_Q_CLOUD_INSTANCES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudCloudinstancesDelete) \
  AUTH(QcloudCloudinstancesGet) \
  AUTH(QcloudCloudinstancesPut)

QI_TAG_CLIENT_DECLARE("q_cloud_instances", QI_Q_CLOUD_INSTANCES_OPERATIONS)

}  // namespace qi::client::q_cloud_instances
