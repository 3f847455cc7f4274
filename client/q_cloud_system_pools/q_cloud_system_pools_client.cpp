/*
 * Defines the system pools client for the single operation its header lists.
 */
#include "client/q_cloud_system_pools/q_cloud_system_pools_client.h"

namespace qi::client::q_cloud_system_pools {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_SYSTEM_POOLS_OPERATIONS)

}  // namespace qi::client::q_cloud_system_pools
