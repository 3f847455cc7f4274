// "serviceBroker.auth.registration": registers a tenant with its entitlement,
// plan and regions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/error_payload.h"
#include "models/access_token.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::authentication {

// The four plain std::string parameters are sent only when non-empty, with nothing checked first.
// Regions goes as one comma-joined value: {"r1","r2"} becomes regions=r1%2Cr2, and a single region
// goes as it is.
QI_OPERATION(
    ServiceBrokerAuthRegistration, "serviceBroker.auth.registration", "GET",
    "/auth/v1/registration",
    (QI_QUERY(EntitlementID, "entitlement_id", std::string),
     QI_QUERY(Ozr, "ozr", std::string),
     QI_QUERY(Plan, "plan", std::string),
     QI_QUERY(RedirectURL, "redirect_url", std::optional<std::string>),
     QI_QUERY(Regions, "regions", std::vector<std::string>),
     QI_QUERY(TenantID, "tenant_id", std::string)),
    (QI_REF(200, OK, models::AccessToken),
     QI_ERR(401, Unauthorized),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::authentication
