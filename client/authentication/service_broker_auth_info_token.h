// "serviceBroker.auth.info.token": what the service holds on the caller's
// token.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/token_extra.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthInfoToken, "serviceBroker.auth.info.token", "GET",
    "/auth/v1/info/token",
    (),
    (QI_REF(200, OK, models::TokenExtra),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
