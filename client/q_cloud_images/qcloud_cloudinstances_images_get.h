// "qcloud.cloudinstances.images.get": one image of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/image.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

// A 200 is decoded into a models::Image record. A body that does not decode is returned as an
// error, not a record. 400, 404 and 500 give typed errors, and 410 is not declared.
QI_OPERATION(
    QcloudCloudinstancesImagesGet, "qcloud.cloudinstances.images.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(ImageID, "image_id")),
    (QI_REF(200, OK, models::Image),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
