// The client of the API tag q_cloud_s_a_p: the SAP profiles of a cloud
// instance and the servers made from them, one method per operation in byte
// order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_s_a_p/qcloud_sap_get.h"
#include "client/q_cloud_s_a_p/qcloud_sap_getall.h"
#include "client/q_cloud_s_a_p/qcloud_sap_post.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_s_a_p {

#define QI_Q_CLOUD_S_A_P_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudSapGet) \
  AUTH(QcloudSapGetall) \
  AUTH(QcloudSapPost)

QI_TAG_CLIENT_DECLARE("q_cloud_s_a_p", QI_Q_CLOUD_S_A_P_OPERATIONS)

}  // namespace qi::client::q_cloud_s_a_p
