// The network tag's operations on the ports of one network.
#include "client/q_cloud_networks/q_cloud_networks_client.h"

namespace qi::client::q_cloud_networks {

QI_SLOT_AUTH_DEF(QcloudNetworksPortsDelete)
QI_SLOT_AUTH_DEF(QcloudNetworksPortsGet)
QI_SLOT_AUTH_DEF(QcloudNetworksPortsGetall)
QI_SLOT_AUTH_DEF(QcloudNetworksPortsPost)
QI_SLOT_AUTH_DEF(QcloudNetworksPortsPut)

}  // namespace qi::client::q_cloud_networks
