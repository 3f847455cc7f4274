/*
 * Expands the tag's operation list into the client's method definitions.
 */
#include "client/zazo_service_broker/zazo_service_broker_client.h"

namespace qi::client::zazo_service_broker {

QI_TAG_CLIENT_DEFINE(QI_ZAZO_SERVICE_BROKER_OPERATIONS)

}  // namespace qi::client::zazo_service_broker
