// The client of the API tag open_stacks: the service broker's registry of
// OpenStack deployments, one per region, with their hosts and the owners of
// the virtual servers on them. One method per operation, in byte order of
// their names, then SetTransport.
#pragma once

#include "client/open_stacks/service_broker_openstacks_get.h"
#include "client/open_stacks/service_broker_openstacks_hosts_get.h"
#include "client/open_stacks/service_broker_openstacks_openstack_get.h"
#include "client/open_stacks/service_broker_openstacks_post.h"
#include "client/open_stacks/service_broker_openstacks_servers_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

#define QI_OPEN_STACKS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(ServiceBrokerOpenstacksGet) \
  AUTH(ServiceBrokerOpenstacksHostsGet) \
  AUTH(ServiceBrokerOpenstacksOpenstackGet) \
  AUTH(ServiceBrokerOpenstacksPost) \
  AUTH(ServiceBrokerOpenstacksServersGet)

QI_TAG_CLIENT_DECLARE("open_stacks", QI_OPEN_STACKS_OPERATIONS)

}  // namespace qi::client::open_stacks
