/*
 * Defines the client's methods, one per entry in QI_Q_CLOUD_S_A_P_OPERATIONS.
 */
#include "client/q_cloud_s_a_p/q_cloudsap_client.h"

namespace qi::client::q_cloud_s_a_p {

QI_TAG_CLIENT_DEFINE(QI_Q_CLOUD_S_A_P_OPERATIONS)

}  // namespace qi::client::q_cloud_s_a_p
