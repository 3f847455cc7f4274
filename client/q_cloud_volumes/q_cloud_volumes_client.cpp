#include "client/q_cloud_volumes/q_cloud_volumes_client.h"

namespace qi::client::q_cloud_volumes {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_VOLUMES_OPERATIONS)

}  // namespace qi::client::q_cloud_volumes
