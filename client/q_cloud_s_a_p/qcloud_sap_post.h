// "qcloud.sap.post": creates virtual servers from a SAP profile.
#pragma once

#include <optional>

#include "client/error_payload.h"
#include "models/model.h"
#include "models/qvm_instance_list.h"
#include "models/sap_create.h"
#include "platform/runtime/operation.h"

namespace qi::client::q_cloud_s_a_p {

// Declares the POST that sends a models::SAPCreate JSON body to the SAP collection of a cloud
// instance. The statuses 200, 201 and 202 each give their own success record, holding an optional
// models::QVMInstanceList in place, so a success may carry no list. The statuses 400, 409, 422 and
// 500 each become a typed error.
QI_OPERATION(
    QcloudSapPost, "qcloud.sap.post", "POST",
    "/qcloud/v1/cloud-instances/{cloud_instance_id}/sap",
    (QI_BODY(models::SAPCreate),
     QI_PATH(CloudInstanceID, "cloud_instance_id")),
    (QI_IN_PLACE(200, OK, std::optional<models::QVMInstanceList>),
     QI_IN_PLACE(201, Created, std::optional<models::QVMInstanceList>),
     QI_IN_PLACE(202, Accepted, std::optional<models::QVMInstanceList>),
     QI_ERR(400, BadRequest),
     QI_ERR(409, Conflict),
     QI_ERR(422, UnprocessableEntity),
     QI_ERR(500, InternalServerError)))

}  // namespace qi::client::q_cloud_s_a_p
