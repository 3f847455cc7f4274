// The client of the API tag q_cloud_tenants_ssh_keys: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

#define QI_Q_CLOUD_TENANTS_SSH_KEYS_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_tenants_ssh_keys", QI_Q_CLOUD_TENANTS_SSH_KEYS_OPERATIONS)

}  // namespace qi::client::q_cloud_tenants_ssh_keys
