#include "client/authentication/authentication_client.h"

namespace qi::client::authentication {

QI_TAG_CLIENT_DEFINE(QI_AUTHENTICATION_OPERATIONS)

}  // namespace qi::client::authentication
