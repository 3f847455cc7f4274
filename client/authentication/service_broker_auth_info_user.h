// "serviceBroker.auth.info.user": what the service holds on the signed-in user.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/user_info.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthInfoUser, "serviceBroker.auth.info.user", "GET",
    "/auth/v1/info/user",
    (),
    (QI_REF(200, OK, models::UserInfo),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
