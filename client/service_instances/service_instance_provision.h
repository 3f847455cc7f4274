// "serviceInstance.provision": provisions a service instance.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/service_instance_async_operation.h"
#include "models/service_instance_provision.h"
#include "models/service_instance_provision_request.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_instances {

// PUT of a provision request to the instance's path. accepts_incomplete goes out as a query only
// when set, false included, and the body only when one is given. 200 and 201 both read a provision
// record, and 202 reads the asynchronous operation (dashboard URL and operation name). 400, 409
// and 422 give their own errors, and any other status gives the undeclared one.
QI_OPERATION(
    ServiceInstanceProvision, "serviceInstance.provision", "PUT",
    "/v2/service_instances/{instance_id}",
    (QI_HEADER(XBrokerAPIOriginatingIdentity, "X-Broker-API-Originating-Identity", std::optional<std::string>),
     QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string),
     QI_QUERY(AcceptsIncomplete, "accepts_incomplete", std::optional<bool>),
     QI_BODY(models::ServiceInstanceProvisionRequest),
     QI_PATH(InstanceID, "instance_id")),
    (QI_REF(200, OK, models::ServiceInstanceProvision),
     QI_REF(201, Created, models::ServiceInstanceProvision),
     QI_REF(202, Accepted, models::ServiceInstanceAsyncOperation),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity)))

}  // namespace qi::client::service_instances
