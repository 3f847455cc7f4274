// "serviceBroker.storagetypes.get": the storage types each region offers,
// by region name. The broker asks no credentials for it.
#pragma once

#include <optional>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/storage_types.h"
#include "platform/runtime/operation.h"

namespace qi::client::storage_types {

QI_OPERATION(
    ServiceBrokerStoragetypesGet, "serviceBroker.storagetypes.get", "GET",
    "/broker/v1/storage-types",
    (),
    (QI_IN_PLACE(200, OK, std::optional<models::StorageTypes>),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::storage_types
