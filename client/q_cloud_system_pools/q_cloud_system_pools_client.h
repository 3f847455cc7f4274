// The client of the API tag q_cloud_system_pools: the system pools of a cloud
// instance, then SetTransport.
#pragma once

#include "client/q_cloud_system_pools/qcloud_systempools_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_system_pools {

#define QI_Q_CLOUD_SYSTEM_POOLS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudSystempoolsGet)

QI_TAG_CLIENT_DECLARE("q_cloud_system_pools", QI_Q_CLOUD_SYSTEM_POOLS_OPERATIONS)

}  // namespace qi::client::q_cloud_system_pools
