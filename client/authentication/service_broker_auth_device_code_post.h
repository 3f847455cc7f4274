// "serviceBroker.auth.device.code.post": starts a device sign-in: the device
// code and the user code.
#pragma once

#include "client/error_payload.h"
#include "models/device_code.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthDeviceCodePost, "serviceBroker.auth.device.code.post", "POST",
    "/auth/v1/device/code",
    (),
    (QI_REF(200, OK, models::DeviceCode),
     QI_ERR(403, Forbidden),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
