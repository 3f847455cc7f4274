// The client of the API tag authentication: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "client/authentication/service_broker_auth_callback.h"
#include "client/authentication/service_broker_auth_device_code_post.h"
#include "client/authentication/service_broker_auth_device_token_post.h"
#include "client/authentication/service_broker_auth_info_token.h"
#include "client/authentication/service_broker_auth_info_user.h"
#include "client/authentication/service_broker_auth_login.h"
#include "client/authentication/service_broker_auth_logout.h"
#include "client/authentication/service_broker_auth_registration.h"
#include "client/authentication/service_broker_auth_registration_callback.h"
#include "client/authentication/service_broker_auth_token_post.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

// Each operation appears once, under AUTH when its method takes the authorisation writer and under
// NOAUTH when it does not. Every entry has a QI_SLOT_AUTH_DEF or QI_SLOT_NOAUTH_DEF of the same
// kind in one of the tag's three .cpp files.
#define QI_AUTHENTICATION_OPERATIONS(AUTH, NOAUTH) \
  NOAUTH(ServiceBrokerAuthCallback) \
  NOAUTH(ServiceBrokerAuthDeviceCodePost) \
  NOAUTH(ServiceBrokerAuthDeviceTokenPost) \
  AUTH(ServiceBrokerAuthInfoToken) \
  AUTH(ServiceBrokerAuthInfoUser) \
  NOAUTH(ServiceBrokerAuthLogin) \
  AUTH(ServiceBrokerAuthLogout) \
  NOAUTH(ServiceBrokerAuthRegistration) \
  NOAUTH(ServiceBrokerAuthRegistrationCallback) \
  NOAUTH(ServiceBrokerAuthTokenPost)

// The catalog and corvane tags pass their lists to QI_TAG_CLIENT_DEFINE. This tag instead spreads
// its slot definitions over three files and puts QI_TAG_CLIENT_FACTORY in
// authentication_client.cpp.
QI_TAG_CLIENT_DECLARE("authentication", QI_AUTHENTICATION_OPERATIONS)

}  // namespace qi::client::authentication
