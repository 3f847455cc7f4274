// The client of the API tag q_cloud_images: lists, reads, adds, exports and
// deletes the images of a cloud instance, and lists and reads the regional
// image catalogue; one method per operation in byte order of their names,
// then SetTransport.
#pragma once

#include "client/q_cloud_images/qcloud_cloudinstances_images_delete.h"
#include "client/q_cloud_images/qcloud_cloudinstances_images_export_post.h"
#include "client/q_cloud_images/qcloud_cloudinstances_images_get.h"
#include "client/q_cloud_images/qcloud_cloudinstances_images_getall.h"
#include "client/q_cloud_images/qcloud_cloudinstances_images_post.h"
#include "client/q_cloud_images/qcloud_images_get.h"
#include "client/q_cloud_images/qcloud_images_getall.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_images {

#define QI_Q_CLOUD_IMAGES_OPERATIONS(AUTH, NOAUTH) \
  AUTH(QcloudCloudinstancesImagesDelete) \
  AUTH(QcloudCloudinstancesImagesExportPost) \
  AUTH(QcloudCloudinstancesImagesGet) \
  AUTH(QcloudCloudinstancesImagesGetall) \
  AUTH(QcloudCloudinstancesImagesPost) \
  AUTH(QcloudImagesGet) \
  AUTH(QcloudImagesGetall)

QI_TAG_CLIENT_DECLARE("q_cloud_images", QI_Q_CLOUD_IMAGES_OPERATIONS)

}  // namespace qi::client::q_cloud_images
