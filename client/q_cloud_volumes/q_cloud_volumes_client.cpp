// The client of the volume tag, in two files so that its operations compile
// in parallel: the volumes of a cloud instance here, the volumes attached to
// one virtual server in q_cloud_volumes_attachments.cpp.
#include "client/q_cloud_volumes/q_cloud_volumes_client.h"

namespace qi::client::q_cloud_volumes {

QI_SLOT_AUTH_DEF(QcloudCloudinstancesVolumesDelete)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesVolumesGet)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesVolumesGetall)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesVolumesPost)
QI_SLOT_AUTH_DEF(QcloudCloudinstancesVolumesPut)
QI_SLOT_AUTH_DEF(QcloudV2VolumesPost)
QI_SLOT_AUTH_DEF(QcloudVolumesClonePost)

QI_TAG_CLIENT_FACTORY()

}  // namespace qi::client::q_cloud_volumes
