// The client of the API tag q_cloud_images: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

#define QI_Q_CLOUD_IMAGES_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("q_cloud_images", QI_Q_CLOUD_IMAGES_OPERATIONS)

}  // namespace qi::client::q_cloud_images
