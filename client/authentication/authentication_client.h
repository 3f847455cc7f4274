// The client of the API tag authentication: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::authentication {

#define QI_AUTHENTICATION_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("authentication", QI_AUTHENTICATION_OPERATIONS)

}  // namespace qi::client::authentication
