#include "client/q_cloud_images/q_cloud_images_client.h"

namespace qi::client::q_cloud_images {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_IMAGES_OPERATIONS)

}  // namespace qi::client::q_cloud_images
