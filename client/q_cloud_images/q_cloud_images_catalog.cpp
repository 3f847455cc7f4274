// The image tag's operations on the regional catalogue of stock images.
#include "client/q_cloud_images/q_cloud_images_client.h"

namespace qi::client::q_cloud_images {

QI_SLOT_AUTH_DEF(QcloudImagesGet)
QI_SLOT_AUTH_DEF(QcloudImagesGetall)

}  // namespace qi::client::q_cloud_images
