// The operations that hand out tokens: the device sign-in and the refresh.
#include "client/authentication/authentication_client.h"

namespace qi::client::authentication {

QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthDeviceCodePost)
QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthDeviceTokenPost)
QI_SLOT_NOAUTH_DEF(ServiceBrokerAuthTokenPost)

}  // namespace qi::client::authentication
