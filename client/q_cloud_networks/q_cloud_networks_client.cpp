#include "client/q_cloud_networks/q_cloud_networks_client.h"

namespace qi::client::q_cloud_networks {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_NETWORKS_OPERATIONS)

}  // namespace qi::client::q_cloud_networks
