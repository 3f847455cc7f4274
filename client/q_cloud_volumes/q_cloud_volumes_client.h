// The client of the API tag q_cloud_volumes: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_volumes {

#define QI_Q_CLOUD_VOLUMES_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_volumes", QI_Q_CLOUD_VOLUMES_OPERATIONS)

}  // namespace qi::client::q_cloud_volumes
