// "qcloud.tenants.sshkeys.post": adds an SSH key to a tenant; 200 when the key
// already exists, 201 when it was created.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/ssh_key.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

QI_OPERATION(
    QcloudTenantsSshkeysPost, "qcloud.tenants.sshkeys.post", "POST",
    "/qcloud/v1/tenants/{tenant_id}/sshkeys",
    (QI_BODY(models::SSHKey),
     QI_PATH(TenantID, "tenant_id")),
    (QI_REF(200, OK, models::SSHKey),
     QI_REF(201, Created, models::SSHKey),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_tenants_ssh_keys
