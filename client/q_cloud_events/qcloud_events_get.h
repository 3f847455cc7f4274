// "qcloud.events.get": one event of a cloud instance.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/event.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_events {

// Accept-Language is sent only when set, and set to "" it goes out as an empty header. Path values
// are percent-escaped within their segments. 200 yields models::Event and 400, 404 and 500 get
// named errors; any other status is undeclared.
QI_OPERATION(
    QcloudEventsGet, "qcloud.events.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/events/{event_id}",
    (QI_HEADER(AcceptLanguage, "Accept-Language", std::optional<std::string>),
     QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(EventID, "event_id")),
    (QI_REF(200, OK, models::Event),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_events
