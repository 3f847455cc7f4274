// The client of the API tag service_instances: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/service_instances/service_instance_deprovision.h"
#include "client/service_instances/service_instance_get.h"
#include "client/service_instances/service_instance_last_operation_get.h"
#include "client/service_instances/service_instance_provision.h"
#include "client/service_instances/service_instance_update.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_instances {

#define QI_SERVICE_INSTANCES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(ServiceInstanceDeprovision) \
  AUTH(ServiceInstanceGet) \
  AUTH(ServiceInstanceLastOperationGet) \
  AUTH(ServiceInstanceProvision) \
  AUTH(ServiceInstanceUpdate)

QI_TAG_CLIENT_DECLARE("service_instances", QI_SERVICE_INSTANCES_OPERATIONS)

}  // namespace qi::client::service_instances
