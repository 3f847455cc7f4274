// The client of the API tag q_cloud_networks: the networks of a cloud
// instance and the ports of each network, one method per operation in byte
// order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_networks/qcloud_networks_delete.h"
#include "client/q_cloud_networks/qcloud_networks_get.h"
#include "client/q_cloud_networks/qcloud_networks_getall.h"
#include "client/q_cloud_networks/qcloud_networks_ports_delete.h"
#include "client/q_cloud_networks/qcloud_networks_ports_get.h"
#include "client/q_cloud_networks/qcloud_networks_ports_getall.h"
#include "client/q_cloud_networks/qcloud_networks_ports_post.h"
#include "client/q_cloud_networks/qcloud_networks_ports_put.h"
#include "client/q_cloud_networks/qcloud_networks_post.h"
#include "client/q_cloud_networks/qcloud_networks_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

#define QI_Q_CLOUD_NETWORKS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudNetworksDelete) \
  AUTH(QcloudNetworksGet) \
  AUTH(QcloudNetworksGetall) \
  AUTH(QcloudNetworksPortsDelete) \
  AUTH(QcloudNetworksPortsGet) \
  AUTH(QcloudNetworksPortsGetall) \
  AUTH(QcloudNetworksPortsPost) \
  AUTH(QcloudNetworksPortsPut) \
  AUTH(QcloudNetworksPost) \
  AUTH(QcloudNetworksPut)

QI_TAG_CLIENT_DECLARE("q_cloud_networks", QI_Q_CLOUD_NETWORKS_OPERATIONS)

}  // namespace qi::client::q_cloud_networks
