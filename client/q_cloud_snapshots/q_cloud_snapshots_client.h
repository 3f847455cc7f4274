// The client of the API tag q_cloud_snapshots: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_snapshots {

#define QI_Q_CLOUD_SNAPSHOTS_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_snapshots", QI_Q_CLOUD_SNAPSHOTS_OPERATIONS)

}  // namespace qi::client::q_cloud_snapshots
