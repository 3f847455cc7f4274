/*
 * Defines the storage_types client's single method from its header's operation list.
 */
#include "client/storage_types/storage_types_client.h"

namespace qi::client::storage_types {

QI_TAG_CLIENT_DEFINE(QI_STORAGE_TYPES_OPERATIONS)

}  // namespace qi::client::storage_types
