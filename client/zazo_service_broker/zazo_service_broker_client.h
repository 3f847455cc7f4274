// The client of the API tag zazo_service_broker: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/zazo_service_broker/service_broker_health.h"
#include "client/zazo_service_broker/service_broker_health_head.h"
#include "client/zazo_service_broker/service_broker_test_timeout.h"
#include "client/zazo_service_broker/service_broker_version.h"
#include "platform/runtime/operation.h"

namespace qi::client::zazo_service_broker {

#define QI_ZAZO_SERVICE_BROKER_OPERATIONS(AUTH, NOAUTH) \
  NOAUTH(ServiceBrokerHealth) \
  NOAUTH(ServiceBrokerHealthHead) \
  NOAUTH(ServiceBrokerTestTimeout) \
  AUTH(ServiceBrokerVersion)

QI_TAG_CLIENT_DECLARE("zazo_service_broker", QI_ZAZO_SERVICE_BROKER_OPERATIONS)

}  // namespace qi::client::zazo_service_broker
