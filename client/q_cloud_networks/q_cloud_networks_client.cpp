// The client of the network tag, in two files so that its operations compile
// in parallel: the networks themselves here, their ports in
// q_cloud_networks_ports.cpp.
#include "client/q_cloud_networks/q_cloud_networks_client.h"

namespace qi::client::q_cloud_networks {

QI_SLOT_AUTH_DEF(QcloudNetworksDelete)
QI_SLOT_AUTH_DEF(QcloudNetworksGet)
QI_SLOT_AUTH_DEF(QcloudNetworksGetall)
QI_SLOT_AUTH_DEF(QcloudNetworksPost)
QI_SLOT_AUTH_DEF(QcloudNetworksPut)

QI_TAG_CLIENT_FACTORY()

}  // namespace qi::client::q_cloud_networks
