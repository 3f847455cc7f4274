// "serviceBinding.lastOperation.get": the state of the last asynchronous
// operation on a binding.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/last_operation_resource.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

// This operation declares no originating-identity header. The three optional queries appear in the
// order listed here, and the tests show that one set to an empty string is left out of the query.
// 400 and 410 are the declared errors.
QI_OPERATION(
    ServiceBindingLastOperationGet, "serviceBinding.lastOperation.get", "GET",
    "/v2/service_instances/{instance_id}/service_bindings/{binding_id}/last_operation",
    (QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_PATH(BindingID, "binding_id"),
     QI_PATH(InstanceID, "instance_id"),
     QI_QUERY(Operation, "operation", std::optional<std::string>),
     QI_QUERY(PlanID, "plan_id", std::optional<std::string>),
     QI_QUERY(ServiceID, "service_id", std::optional<std::string>)),
    (QI_REF(200, OK, models::LastOperationResource),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone)))

}  // namespace qi::client::service_bindings
