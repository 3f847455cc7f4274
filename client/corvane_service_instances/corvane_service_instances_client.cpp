/*
 * Expands the corvane_service_instances tag's operation list into the client's definitions.
 */
#include "client/corvane_service_instances/corvane_service_instances_client.h"

namespace qi::client::corvane_service_instances {

QI_TAG_CLIENT_DEFINE(QI_CORVANE_SERVICE_INSTANCES_OPERATIONS)

}  // namespace qi::client::corvane_service_instances
