// "qcloud.networks.getall": the networks of a cloud instance.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/networks.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_networks {

// filter is the only optional parameter. The tests expect an unset or empty value to add no query,
// and type=vlan&x to go out as ?filter=type%3Dvlan%26x. A 404 is undeclared.
QI_OPERATION(
    QcloudNetworksGetall, "qcloud.networks.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/networks",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_QUERY(Filter, "filter", std::optional<std::string>)),
    (QI_REF(200, OK, models::Networks),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_networks
