/*
 * Defines the client whose methods the header's operation list declares.
 */
#include "client/q_cloud_tenants_ssh_keys/q_cloud_tenants_ssh_keys_client.h"

namespace qi::client::q_cloud_tenants_ssh_keys {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_TENANTS_SSH_KEYS_OPERATIONS)

}  // namespace qi::client::q_cloud_tenants_ssh_keys
