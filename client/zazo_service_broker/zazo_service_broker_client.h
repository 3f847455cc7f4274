// The client of the API tag zazo_service_broker: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

#define QI_ZAZO_SERVICE_BROKER_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("zazo_service_broker", QI_ZAZO_SERVICE_BROKER_OPERATIONS)

}  // namespace qi::client::zazo_service_broker
