/*
 * Defines the q_cloud_events client's methods from its operation list.
 */
#include "client/q_cloud_events/q_cloud_events_client.h"

namespace qi::client::q_cloud_events {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_EVENTS_OPERATIONS)

}  // namespace qi::client::q_cloud_events
