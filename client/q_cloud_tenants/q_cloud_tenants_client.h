// The client of the API tag q_cloud_tenants: reads and updates one tenant, one
// method per operation in byte order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_tenants/qcloud_tenants_get.h"
#include "client/q_cloud_tenants/qcloud_tenants_put.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_tenants {

#define QI_Q_CLOUD_TENANTS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudTenantsGet) \
  AUTH(QcloudTenantsPut)

QI_TAG_CLIENT_DECLARE("q_cloud_tenants", QI_Q_CLOUD_TENANTS_OPERATIONS)

}  // namespace qi::client::q_cloud_tenants
