/*
 * Defines the snapshots client for every operation named in its header's operation list.
 */
#include "client/q_cloud_snapshots/q_cloud_snapshots_client.h"

namespace qi::client::q_cloud_snapshots {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_SNAPSHOTS_OPERATIONS)

}  // namespace qi::client::q_cloud_snapshots
