// "qcloud.tasks.delete": deletes a task.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tasks {

// Declares the DELETE of one task by id. A 200 answer gives a free-form models::Object in place,
// and 400, 410 and 500 become typed errors.
QI_OPERATION(
    QcloudTasksDelete, "qcloud.tasks.delete", "DELETE",
    "/qcloud/v1/tasks/{task_id}",
    (QI_PATH(TaskID, "task_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tasks
