// The sign-in and registration operations and their callbacks. The tag's other
// operations are defined in authentication_tokens.cpp and
// authentication_info.cpp, so that the three compile side by side.
#include "client/authentication/authentication_client.h"

namespace qi::client::authentication {

QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthCallback)
QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthLogin)
QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthRegistration)
QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthRegistrationCallback)

QI_TAG_CLIENT_FACTORY()

}  // namespace qi::client::authentication
