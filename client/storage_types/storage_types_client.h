// The client of the API tag storage_types: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::storage_types {

#define QI_STORAGE_TYPES_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("storage_types", QI_STORAGE_TYPES_OPERATIONS)

}  // namespace qi::client::storage_types
