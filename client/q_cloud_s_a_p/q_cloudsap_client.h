// The client of the API tag q_cloud_s_a_p: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_s_a_p {

#define QI_Q_CLOUD_S_A_P_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_s_a_p", QI_Q_CLOUD_S_A_P_OPERATIONS)

}  // namespace qi::client::q_cloud_s_a_p
