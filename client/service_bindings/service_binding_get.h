// "serviceBinding.get": one binding as the broker reports it.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/service_binding_resource.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

// The only declared error is 404, so 410 or 204 answers end as undeclared statuses. A 200 answer
// gives a models::ServiceBindingResource through a pointer, and the version header is sent even
// when empty.
QI_OPERATION(
    ServiceBindingGet, "serviceBinding.get", "GET",
    "/v2/service_instances/{instance_id}/service_bindings/{binding_id}",
    (QI_HEADER(XBrokerAPIOriginatingIdentity, "X-Broker-API-Originating-Identity", std::optional<std::string>),
     QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_PATH(BindingID, "binding_id"),
     QI_PATH(InstanceID, "instance_id")),
    (QI_REF(200, OK, models::ServiceBindingResource),
     QI_ERR(404, NotFound)))

}  // namespace qi::client::service_bindings
