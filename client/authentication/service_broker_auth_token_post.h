// "serviceBroker.auth.token.post": exchanges a refresh token for a new token
// pair.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/token.h"
#include "models/token_request.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthTokenPost, "serviceBroker.auth.token.post", "POST",
    "/auth/v1/token",
    (QI_BODY(models::TokenRequest)),
    (QI_REF(200, OK, models::Token),
     QI_ERR(400, BadRequest),
     QI_ERR(403, Forbidden),
     QI_ERR(429, TooManyRequests),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
