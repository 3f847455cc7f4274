// "qcloud.tenants.sshkeys.put": updates an SSH key of a tenant.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/ssh_key.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

// Each path value is escaped into one segment, so "k 1" becomes k%201, and the SSHKey body goes as
// JSON. 404 and 409 are not declared, so they come back as undeclared statuses.
QI_OPERATION(
    QcloudTenantsSshkeysPut, "qcloud.tenants.sshkeys.put", "PUT",
    "/qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}",
    (QI_BODY(models::SSHKey),
     QI_PATH(SshkeyName, "sshkey_name"),
     QI_PATH(TenantID, "tenant_id")),
    (QI_REF(200, OK, models::SSHKey),
     QI_ERR(400, BadRequest),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants_ssh_keys
