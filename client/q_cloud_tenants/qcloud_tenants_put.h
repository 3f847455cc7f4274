// "qcloud.tenants.put": updates a tenant.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/tenant.h"
#include "models/tenant_update.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants {

// Declares the PUT that sends a TenantUpdate as the body and fills the one tenant_id slot of the
// path. Only a 200 yields a Tenant record; 400, 422 and 500 become error records.
QI_OPERATION(
    QcloudTenantsPut, "qcloud.tenants.put", "PUT",
    "/qcloud/v1/tenants/{tenant_id}",
    (QI_BODY(models::TenantUpdate),
     QI_PATH(TenantID, "tenant_id")),
    (QI_REF(200, OK, models::Tenant),
     QI_ERR(400, BadRequest),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants
