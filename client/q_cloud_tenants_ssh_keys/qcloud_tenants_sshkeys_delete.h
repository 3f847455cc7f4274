// "qcloud.tenants.sshkeys.delete": deletes an SSH key of a tenant.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

// A 200 keeps the body as a free-form value (JSON null when the body is empty) rather than
// decoding a model. 410 is a declared error, but 404 is not, so a 404 comes back as undeclared.
QI_OPERATION(
    QcloudTenantsSshkeysDelete, "qcloud.tenants.sshkeys.delete", "DELETE",
    "/qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}",
    (QI_PATH(SshkeyName, "sshkey_name"),
     QI_PATH(TenantID, "tenant_id")),
    (QI_IN_PLACE(200, OK, models::Object),
     QI_ERR(400, BadRequest),
     QI_ERR(410, Gone),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants_ssh_keys
