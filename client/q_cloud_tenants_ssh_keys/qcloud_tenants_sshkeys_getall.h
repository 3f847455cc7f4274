// "qcloud.tenants.sshkeys.getall": the SSH keys of a tenant.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/ssh_keys.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

// A 200 decodes into SSHKeys. 400, 404 and 500 are declared errors that carry the API's Error
// record. An unset tenant_id leaves that path segment empty.
QI_OPERATION(
    QcloudTenantsSshkeysGetall, "qcloud.tenants.sshkeys.getall", "GET",
    "/qcloud/v1/tenants/{tenant_id}/sshkeys",
    (QI_PATH(TenantID, "tenant_id")),
    (QI_REF(200, OK, models::SSHKeys),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants_ssh_keys
