// The client of the API tag q_cloud_tenants_ssh_keys: lists, reads, creates,
// updates and deletes the SSH keys of a tenant, one method per operation in
// byte order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_tenants_ssh_keys/qcloud_tenants_sshkeys_delete.h"
#include "client/q_cloud_tenants_ssh_keys/qcloud_tenants_sshkeys_get.h"
#include "client/q_cloud_tenants_ssh_keys/qcloud_tenants_sshkeys_getall.h"
#include "client/q_cloud_tenants_ssh_keys/qcloud_tenants_sshkeys_post.h"
#include "client/q_cloud_tenants_ssh_keys/qcloud_tenants_sshkeys_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

#define QI_Q_CLOUD_TENANTS_SSH_KEYS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudTenantsSshkeysDelete) \
  AUTH(QcloudTenantsSshkeysGet) \
  AUTH(QcloudTenantsSshkeysGetall) \
  AUTH(QcloudTenantsSshkeysPost) \
  AUTH(QcloudTenantsSshkeysPut)

QI_TAG_CLIENT_DECLARE("q_cloud_tenants_ssh_keys", QI_Q_CLOUD_TENANTS_SSH_KEYS_OPERATIONS)

}  // namespace qi::client::q_cloud_tenants_ssh_keys
