/*
 * Expands the catalog tag's operation list into the client's definitions.
 */
#include "client/catalog/catalog_client.h"

namespace qi::client::catalog {

QI_TAG_CLIENT_DEFINE(QI_CATALOG_OPERATIONS)

}  // namespace qi::client::catalog
