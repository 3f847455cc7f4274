// The volume operations on the volumes attached to one virtual server: list,
// read, attach, change the attachment, make bootable, detach.
#include "client/q_cloud_volumes/q_cloud_volumes_client.h"

namespace qi::client::q_cloud_volumes {

QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesDelete)
QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesGet)
QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesGetall)
QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesPost)
QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesPut)
QI_SLOT_AUTH_DEF(QcloudQvminstancesVolumesSetbootPut)

}  // namespace qi::client::q_cloud_volumes
