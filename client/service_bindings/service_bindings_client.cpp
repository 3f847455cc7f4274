/*
 * Defines the service_bindings tag client from the operation list its header declares.
 */
#include "client/service_bindings/service_bindings_client.h"

namespace qi::client::service_bindings {

QI_TAG_CLIENT_DEFINE(QI_SERVICE_BINDINGS_OPERATIONS)

}  // namespace qi::client::service_bindings
