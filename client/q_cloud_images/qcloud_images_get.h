// "qcloud.images.get": one image of the regional catalogue.
#pragma once

#include "client/error_payload.h"
#include "models/image.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

// Only the image ID fills the path, with no cloud instance, giving /qcloud/v1/images/i1. A 200
// decodes to an Image, and 400, 404 and 500 are typed errors.
QI_OPERATION(
    QcloudImagesGet, "qcloud.images.get", "GET",
    "/qcloud/v1/images/{image_id}",
    (QI_PATH(ImageID, "image_id")),
    (QI_REF(200, OK, models::Image),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
