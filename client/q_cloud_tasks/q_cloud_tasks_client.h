// The client of the API tag q_cloud_tasks: reading and deleting tasks, one
// method per operation in byte order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_tasks/qcloud_tasks_delete.h"
#include "client/q_cloud_tasks/qcloud_tasks_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tasks {

#define QI_Q_CLOUD_TASKS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudTasksDelete) \
  AUTH(QcloudTasksGet)

QI_TAG_CLIENT_DECLARE("q_cloud_tasks", QI_Q_CLOUD_TASKS_OPERATIONS)

}  // namespace qi::client::q_cloud_tasks
