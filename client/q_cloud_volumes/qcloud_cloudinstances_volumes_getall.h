// "qcloud.cloudinstances.volumes.getall": the volumes of a cloud instance, of one affinity if given.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/volumes.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

QI_OPERATION(
    QcloudCloudinstancesVolumesGetall, "qcloud.cloudinstances.volumes.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes",
    (QI_QUERY(Affinity, "affinity", std::optional<std::string>),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::Volumes),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_volumes
