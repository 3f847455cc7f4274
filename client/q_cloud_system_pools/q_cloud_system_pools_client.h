// The client of the API tag q_cloud_system_pools: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_system_pools {

#define QI_Q_CLOUD_SYSTEM_POOLS_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_system_pools", QI_Q_CLOUD_SYSTEM_POOLS_OPERATIONS)

}  // namespace qi::client::q_cloud_system_pools
