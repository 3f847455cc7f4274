// The client of the API tag swagger_spec: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/swagger_spec/service_broker_swaggerspec.h"
#include "platform/runtime/operation.h"

namespace qi::client::swagger_spec {

#define QI_SWAGGER_SPEC_OPERATIONS(AUTH, NOAUTH) \
  NOAUTH(ServiceBrokerSwaggerspec)

QI_TAG_CLIENT_DECLARE("swagger_spec", QI_SWAGGER_SPEC_OPERATIONS)

}  // namespace qi::client::swagger_spec
