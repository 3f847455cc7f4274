// "serviceBroker.auth.registration.callback": the return from the identity
// provider after a registration.
#pragma once

#include "client/error_payload.h"
#include "models/access_token.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthRegistrationCallback, "serviceBroker.auth.registration.callback", "GET",
    "/auth/v1/callback-registration",
    (),
    (QI_REF(200, OK, models::AccessToken),
     QI_ERR(401, Unauthorized),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
