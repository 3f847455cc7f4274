// The client of the API tag corvane_service_instances: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/corvane_service_instances/corvane_service_instance_get.h"
#include "client/corvane_service_instances/corvane_service_instance_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::corvane_service_instances {

#define QI_CORVANE_SERVICE_INSTANCES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(CorvaneServiceInstanceGet) \
  AUTH(CorvaneServiceInstancePut)

QI_TAG_CLIENT_DECLARE("corvane_service_instances", QI_CORVANE_SERVICE_INSTANCES_OPERATIONS)

}  // namespace qi::client::corvane_service_instances
