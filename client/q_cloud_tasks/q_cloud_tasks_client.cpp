/*
 * Defines the tasks client for every operation named in its header's operation list.
 */
#include "client/q_cloud_tasks/q_cloud_tasks_client.h"

namespace qi::client::q_cloud_tasks {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_TASKS_OPERATIONS)

}  // namespace qi::client::q_cloud_tasks
