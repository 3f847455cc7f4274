// The client of the API tag service_instances: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::service_instances {

#define QI_SERVICE_INSTANCES_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("service_instances", QI_SERVICE_INSTANCES_OPERATIONS)

}  // namespace qi::client::service_instances
