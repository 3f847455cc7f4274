// The client of the API tag service_bindings: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/service_bindings/service_binding_binding.h"
#include "client/service_bindings/service_binding_get.h"
#include "client/service_bindings/service_binding_last_operation_get.h"
#include "client/service_bindings/service_binding_unbinding.h"
#include "platform/runtime/operation.h"

namespace qi::client::service_bindings {

#define QI_SERVICE_BINDINGS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(ServiceBindingBinding) \
  AUTH(ServiceBindingGet) \
  AUTH(ServiceBindingLastOperationGet) \
  AUTH(ServiceBindingUnbinding)

QI_TAG_CLIENT_DECLARE("service_bindings", QI_SERVICE_BINDINGS_OPERATIONS)

}  // namespace qi::client::service_bindings
