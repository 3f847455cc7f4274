// "serviceBinding.unbinding": removes a binding.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/async_operation.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

// plan_id and service_id are plain strings, but the tests show an unset one left out of the query
// rather than sent empty. A 200 answer holds a free-form models::Object in place, which is null
// for an empty body, while 202 gives a models::AsyncOperation through a pointer.
QI_OPERATION(
    ServiceBindingUnbinding, "serviceBinding.unbinding", "DELETE",
    "/v2/service_instances/{instance_id}/service_bindings/{binding_id}",
    (QI_HEADER(XBrokerAPIOriginatingIdentity, "X-Broker-API-Originating-Identity", std::optional<std::string>),
     QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_QUERY(AcceptsIncomplete, "accepts_incomplete", std::optional<bool>),
     QI_PATH(BindingID, "binding_id"),
     QI_PATH(InstanceID, "instance_id"),
     QI_QUERY(PlanID, "plan_id", std::string),
     QI_QUERY(ServiceID, "service_id", std::string)),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_REF(202, Accepted, models::AsyncOperation),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone)))

}  // namespace qi::client::service_bindings
