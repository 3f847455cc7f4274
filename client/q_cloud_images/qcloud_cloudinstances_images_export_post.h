// "qcloud.cloudinstances.images.export.post": starts the export of an image of a cloud
// instance to an object-storage bucket.
#pragma once

#include "client/error_payload.h"
#include "models/export_image.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

QI_OPERATION(
    QcloudCloudinstancesImagesExportPost, "qcloud.cloudinstances.images.export.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}/export",
    (QI_BODY(models::ExportImage),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(ImageID, "image_id")),
    (QI_IN_PLACE(202, Accepted, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
