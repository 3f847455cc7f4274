// "serviceBroker.auth.device.token.post": exchanges a device code for a token
// pair.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/token.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

// The body of the device-token exchange: the device code, left out when empty
// (the body is then the empty object).
struct ServiceBrokerAuthDeviceTokenPostBody : models::Record<ServiceBrokerAuthDeviceTokenPostBody> {
  std::string DeviceCode;

  static constexpr std::string_view kName = "ServiceBrokerAuthDeviceTokenPostBody";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DeviceCode, "deviceCode", models::kOptional),
    };
  }
};

QI_OPERATION(
    ServiceBrokerAuthDeviceTokenPost, "serviceBroker.auth.device.token.post", "POST",
    "/auth/v1/device/token",
    (QI_BODY_VALUE(ServiceBrokerAuthDeviceTokenPostBody)),
    (QI_REF(200, OK, models::Token),
     QI_ERR(400, BadRequest),
     QI_ERR(403, Forbidden),
     QI_ERR(429, TooManyRequests),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
