// "corvane.serviceInstance.get": a service instance's state on the broker's
// platform interface.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/service_instance.h"
#include "platform/runtime/operation.h"

namespace qi::client::corvane_service_instances {

QI_OPERATION(
    CorvaneServiceInstanceGet, "corvane.serviceInstance.get", "GET",
    "/corvane_v1/service_instances/{instance_id}",
    (QI_PATH(InstanceID, "instance_id")),
    (QI_REF(200, OK, models::ServiceInstance),
     QI_ERR(400, BadRequest)))

}  // namespace qi::client::corvane_service_instances
