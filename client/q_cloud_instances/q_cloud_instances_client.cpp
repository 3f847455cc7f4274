/*
 * Expands the header's operation list into this tag's client definitions.
 */
#include "client/q_cloud_instances/q_cloud_instances_client.h"

namespace qi::client::q_cloud_instances {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_INSTANCES_OPERATIONS)

}  // namespace qi::client::q_cloud_instances
