// The operations on the signed-in caller: what the service holds on the token
// and the user, and the sign-out.
#include "client/authentication/authentication_client.h"

namespace qi::client::authentication {

QI_SLOT_AUTH_DEF(ServiceBrokerAuthInfoToken)
QI_SLOT_AUTH_DEF(ServiceBrokerAuthInfoUser)
QI_SLOT_AUTH_DEF(ServiceBrokerAuthLogout)

}  // namespace qi::client::authentication
