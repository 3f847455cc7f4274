// "qcloud.systempools.get": the system pools of a cloud instance, by
// pool name.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/system_pools.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_system_pools {

QI_OPERATION(
    QcloudSystempoolsGet, "qcloud.systempools.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/system-pools",
    (QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_IN_PLACE(200, OK, models::SystemPools),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_system_pools
