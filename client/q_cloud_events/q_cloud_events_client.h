// The client of the API tag q_cloud_events: the events of a cloud instance,
// one method per operation in byte order of their names, then SetTransport.
#pragma once

#include "client/q_cloud_events/qcloud_events_get.h"
#include "client/q_cloud_events/qcloud_events_getsince.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_events {

#define QI_Q_CLOUD_EVENTS_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudEventsGet) \
  AUTH(QcloudEventsGetsince)

QI_TAG_CLIENT_DECLARE("q_cloud_events", QI_Q_CLOUD_EVENTS_OPERATIONS)

}  // namespace qi::client::q_cloud_events
