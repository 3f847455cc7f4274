// The client of the API tag catalog: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/catalog/catalog_get.h"
#include "platform/runtime/operation.h"

namespace qi::client::catalog {

#define QI_CATALOG_OPERATIONS(AUTH, NOAUTH) \
  AUTH(CatalogGet)

QI_TAG_CLIENT_DECLARE("catalog", QI_CATALOG_OPERATIONS)

}  // namespace qi::client::catalog
