// "qcloud.cloudinstances.images.post": adds an image to a cloud instance, copied
// from the regional catalogue or imported from object storage; 200 when the
// image already exists, 201 when it was created.
#pragma once

#include "client/error_payload.h"
#include "models/create_image.h"
#include "models/image.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

QI_OPERATION(
    QcloudCloudinstancesImagesPost, "qcloud.cloudinstances.images.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/images",
    (QI_BODY(models::CreateImage),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::Image),
     QI_REF(201, Created, models::Image),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
