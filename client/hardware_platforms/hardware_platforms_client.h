// The client of the API tag hardware_platforms: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/hardware_platforms/service_broker_hardwareplatforms_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::hardware_platforms {

#define QI_HARDWARE_PLATFORMS_OPERATIONS(AUTH, NOAUTH) \
  NOAUTH(ServiceBrokerHardwareplatformsGet)

QI_TAG_CLIENT_DECLARE("hardware_platforms", QI_HARDWARE_PLATFORMS_OPERATIONS)

}  // namespace qi::client::hardware_platforms
