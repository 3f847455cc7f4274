// The first answer of a device sign-in: the code the device polls with and
// the code the user enters at the verification address.
#pragma once

#include "models/model.h"

namespace qi::models {

struct DeviceCode : Record<DeviceCode> {
  std::optional<std::string> DeviceCode;
  std::optional<double> ExpiresIn;
  std::optional<double> Interval;
  std::optional<std::string> UserCode;
  std::optional<std::string> VerificationURL;

  static constexpr std::string_view kName = "DeviceCode";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DeviceCode, "deviceCode", kRequired),
        QI_FIELD(ExpiresIn, "expiresIn", kRequired),
        QI_FIELD(Interval, "interval", kRequired),
        QI_FIELD(UserCode, "userCode", kRequired),
        QI_FIELD(VerificationURL, "verificationURL", kRequired),
    };
  }
};

}  // namespace qi::models
