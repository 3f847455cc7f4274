// "serviceBinding.binding": binds a service instance.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/async_operation.h"
#include "models/model.h"
#include "models/service_binding.h"
#include "models/service_binding_request.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

// X-Broker-API-Version is a plain string, so it is always sent, even when empty. The optional
// originating identity is left out only when unset, and a set empty value is still sent. An
// optional accepts_incomplete set to false still appears in the query. Each of the three success
// statuses has its own result slot: 200 and 201 give a models::ServiceBinding and 202 gives a
// models::AsyncOperation. Only the slot for the answered status is filled.
QI_OPERATION(
    ServiceBindingBinding, "serviceBinding.binding", "PUT",
    "/v2/service_instances/{instance_id}/service_bindings/{binding_id}",
    (QI_HEADER(XBrokerAPIOriginatingIdentity, "X-Broker-API-Originating-Identity", std::optional<std::string>),
     QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_QUERY(AcceptsIncomplete, "accepts_incomplete", std::optional<bool>),
     QI_PATH(BindingID, "binding_id"),
     QI_BODY(models::ServiceBindingRequest),
     QI_PATH(InstanceID, "instance_id")),
    (QI_REF(200, OK, models::ServiceBinding),
     QI_REF(201, Created, models::ServiceBinding),
     QI_REF(202, Accepted, models::AsyncOperation),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity)))

}  // namespace qi::client::service_bindings
