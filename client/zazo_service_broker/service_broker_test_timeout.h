// "serviceBroker.test.timeout": the broker's time-out test.
#pragma once

#include <cstdint>

#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

// The int64 query t is always written, zero included (t=0). Only 200 is declared, so a 400 here is
// undeclared.
QI_OPERATION(
    ServiceBrokerTestTimeout, "serviceBroker.test.timeout", "GET",
    "/broker/v1/test/timeout",
    (QI_QUERY(T, "t", int64_t)),
    (QI_IN_PLACE(200, OK, models::Object)))

}  // namespace qi::client::zazo_service_broker
