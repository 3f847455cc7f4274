/*
 * Defines the service_instances client's methods from the operation list in its header.
 */
#include "client/service_instances/service_instances_client.h"

namespace qi::client::service_instances {

QI_TAG_CLIENT_DEFINE(QI_SERVICE_INSTANCES_OPERATIONS)

}  // namespace qi::client::service_instances
