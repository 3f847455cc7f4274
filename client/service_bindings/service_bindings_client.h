// The client of the API tag service_bindings: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

#define QI_SERVICE_BINDINGS_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("service_bindings", QI_SERVICE_BINDINGS_OPERATIONS)

}  // namespace qi::client::service_bindings
