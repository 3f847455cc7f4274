// "qcloud.events.getsince": the events of a cloud instance since a time
// given as the caller wrote it.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/events.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_events {

QI_OPERATION(
    QcloudEventsGetsince, "qcloud.events.getsince", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/events",
    (QI_HEADER(AcceptLanguage, "Accept-Language", std::optional<std::string>),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_QUERY(Time, "time", std::string)),
    (QI_REF(200, OK, models::Events),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_events
