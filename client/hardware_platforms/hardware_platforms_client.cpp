/*
 * Defines the hardware_platforms client's methods from its operation list.
 */
#include "client/hardware_platforms/hardware_platforms_client.h"

namespace qi::client::hardware_platforms {

QI_TAG_CLIENT_DEFINE(QI_HARDWARE_PLATFORMS_OPERATIONS)

}  // namespace qi::client::hardware_platforms
