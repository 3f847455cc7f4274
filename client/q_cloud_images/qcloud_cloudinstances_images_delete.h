// "qcloud.cloudinstances.images.delete": deletes an image of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

// The path needs both the cloud instance and the image. A 200 keeps its body as a free-form value,
// which is null when the body is empty. 400, 410 and 500 give typed errors, and the tests treat
// 404 as undeclared.
QI_OPERATION(
    QcloudCloudinstancesImagesDelete, "qcloud.cloudinstances.images.delete", "DELETE",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(ImageID, "image_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
