// "qcloud.tenants.get": one tenant with its cloud instances, SSH keys and
// peering networks.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/tenant.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants {

QI_OPERATION(
    QcloudTenantsGet, "qcloud.tenants.get", "GET",
    "/qcloud/v1/tenants/{tenant_id}",
    (QI_PATH(TenantID, "tenant_id")),
    (QI_REF(200, OK, models::Tenant),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants
