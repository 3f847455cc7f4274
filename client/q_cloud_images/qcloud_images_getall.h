// "qcloud.images.getall": the stock images of the regional catalogue.
#pragma once

#include "client/error_payload.h"
#include "models/images.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

// Sap is an optional bool: unset adds no query, while true or false adds "?sap=true" or
// "?sap=false". With no path parameters, a null params pointer is accepted.
QI_OPERATION(
    QcloudImagesGetall, "qcloud.images.getall", "GET",
    "/qcloud/v1/images",
    (QI_QUERY(Sap, "sap", std::optional<bool>)),
    (QI_REF(200, OK, models::Images),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_images
