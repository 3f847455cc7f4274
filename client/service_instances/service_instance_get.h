// "serviceInstance.get": one service instance as the broker reports it.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/service_instance_resource.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_instances {

// GET of one instance by its instance_id. The originating identity is optional and left out when
// unset, while the version header goes out even when empty. A 200 reads the instance resource, a
// 404 gives the NotFound error, and any other status gives the undeclared-status error.
QI_OPERATION(
    ServiceInstanceGet, "serviceInstance.get", "GET",
    "/v2/service_instances/{instance_id}",
    (QI_HEADER(XBrokerAPIOriginatingIdentity, "X-Broker-API-Originating-Identity", std::optional<std::string>),
     QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_PATH(InstanceID, "instance_id")),
    (QI_REF(200, OK, models::ServiceInstanceResource),
     QI_ERR(404, NotFound)))

}  // namespace qi::client::service_instances
