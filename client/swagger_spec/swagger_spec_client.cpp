/*
 * Defines the swagger_spec client's single method from its header's operation list.
 */
#include "client/swagger_spec/swagger_spec_client.h"

namespace qi::client::swagger_spec {

QI_TAG_CLIENT_DEFINE(QI_SWAGGER_SPEC_OPERATIONS)

}  // namespace qi::client::swagger_spec
