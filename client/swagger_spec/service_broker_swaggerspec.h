// "serviceBroker.swaggerspec": the broker's API description document.
#pragma once

#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::swagger_spec {

QI_OPERATION(
    ServiceBrokerSwaggerspec, "serviceBroker.swaggerspec", "GET",
    "/v1/swagger.json",
    (),
    (QI_IN_PLACE(200, OK, models::Object)))

}  // namespace qi::client::swagger_spec
