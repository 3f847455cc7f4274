// The client of the image tag, in two files so that its operations compile
// in parallel: the images of a cloud instance here, the regional catalogue in
// q_cloud_images_catalog.cpp.
#include "client/q_cloud_images/q_cloud_images_client.h"

namespace qi::client::q_cloud_images {

QI_SLOT_AUTH_DEF(QcloudCloudinstancesImagesDelete)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesImagesExportPost)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesImagesGet)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesImagesGetall)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesImagesPost)

QI_TAG_CLIENT_FACTORY()

}  // namespace qi::client::q_cloud_images
