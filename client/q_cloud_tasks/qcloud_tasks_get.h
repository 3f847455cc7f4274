// "qcloud.tasks.get": one task.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/task.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tasks {

// Declares the GET of one task by id. A 200 answer gives a record pointing at a models::Task, and
// 400, 404 and 500 become typed errors.
QI_OPERATION(
    QcloudTasksGet, "qcloud.tasks.get", "GET",
    "/qcloud/v1/tasks/{task_id}",
    (QI_PATH(TaskID, "task_id")),
    (QI_REF(200, OK, models::Task),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tasks
