// "serviceBroker.auth.logout": signs out.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

// The 200 answer is read in place as models::Object, so an empty reply gives a null value rather
// than a record.
QI_OPERATION(
    ServiceBrokerAuthLogout, "serviceBroker.auth.logout", "GET",
    "/auth/v1/logout",
    (),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
