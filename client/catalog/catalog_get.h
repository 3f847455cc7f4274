// "catalog.get": the broker's catalogue of services and plans.
#pragma once

#include <string>

#include "models/catalog.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::catalog {

QI_OPERATION(
    CatalogGet, "catalog.get", "GET",
    "/v2/catalog",
    (QI_HEADER(XBrokerAPIVersion, "X-Broker-API-Version", std::string)),
    (QI_REF(200, OK, models::Catalog)))

}  // namespace qi::client::catalog
