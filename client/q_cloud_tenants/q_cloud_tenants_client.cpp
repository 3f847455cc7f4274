/*
 * Defines the tenants client for every operation named in its header's operation list.
 */
#include "client/q_cloud_tenants/q_cloud_tenants_client.h"

namespace qi::client::q_cloud_tenants {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_TENANTS_OPERATIONS)

}  // namespace qi::client::q_cloud_tenants
