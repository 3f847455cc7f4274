// The client of the API tag storage_types: the broker's storage types of
// every region, one method per operation in byte order of their names, then
// SetTransport. Its one operation carries no authorisation.
#pragma once

#include "client/storage_types/service_broker_storagetypes_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::storage_types {

#define QI_STORAGE_TYPES_OPERATIONS(AUTH, NOAUTH) \
  NOAUTH(ServiceBrokerStoragetypesGet)

QI_TAG_CLIENT_DECLARE("storage_types", QI_STORAGE_TYPES_OPERATIONS)

}  // namespace qi::client::storage_types
