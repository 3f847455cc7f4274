// "serviceBroker.auth.login": starts a sign-in; the access type is "online"
// unless the caller says otherwise.
#pragma once

#include <optional>
#include <string>

#include "client/error_payload.h"
#include "models/access_token.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

QI_OPERATION(
    ServiceBrokerAuthLogin, "serviceBroker.auth.login", "GET",
    "/auth/v1/login",
    (QI_PARAM(Query, AccessType, "access_type", {"online"}, std::optional<std::string>),
     QI_QUERY(RedirectURL, "redirect_url", std::optional<std::string>),
     QI_QUERY(UserID, "user_id", std::optional<std::string>)),
    (QI_REF(200, OK, models::AccessToken),
     QI_ERR(401, Unauthorized),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
