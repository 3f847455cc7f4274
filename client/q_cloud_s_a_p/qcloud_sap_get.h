// "qcloud.sap.get": one SAP profile.
#pragma once

#include "client/error_payload.h"
#include "models/model.h"
#include "models/sap_profile.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_s_a_p {

// Declares the GET of one SAP profile and fills both path parameters into the template. A 200
// answer gives a record holding a models::SAPProfile. The statuses 400, 404 and 500 each give
// their own typed error.
QI_OPERATION(
    QcloudSapGet, "qcloud.sap.get", "GET",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/sap/{sap_profile_id}",
    (QI_PATH(CloudInstanceID, "cloud_instance_id"),
     QI_PATH(SapProfileID, "sap_profile_id")),
    (QI_REF(200, OK, models::SAPProfile),
     QI_ERR(400, BadRequest),
     QI_ERR(404, NotFound),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_s_a_p
