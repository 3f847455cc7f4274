// "qcloud.sap.getall": the SAP profiles a cloud instance offers.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/sap_profiles.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_s_a_p {

// Declares the GET of the SAP profiles that one cloud instance offers. A 200 answer gives a record
// holding models::SAPProfiles, and 400 and 500 give typed errors.
QI_OPERATION(
    QcloudSapGetall, "qcloud.sap.getall", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/sap",
    (QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_REF(200, OK, models::SAPProfiles),
     QI_ERR(400, BadRequest),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_s_a_p
