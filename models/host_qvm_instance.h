// A virtual server on a host, with its owner.
#pragma once

#include "models/model.h"
#include "models/owner_info.h"

namespace qi::models {

// All six members are kRequired. An unset one is written as null and reported by Validate, while
// an empty text passes.
struct HostQVMInstance : Record<HostQVMInstance> {
  std::optional<std::string> CloudInstanceID;
  // A nested record. Its failures come back in a nested validation list, under its own member
  // names.
  std::optional<::qi::models::OwnerInfo> Owner;
  std::optional<std::string> QvmInstanceID;
  std::optional<std::string> QvmName;
  std::optional<std::string> State;
  std::optional<std::string> TenantID;

  static constexpr std::string_view kName = "HostQVMInstance";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CloudInstanceID, "cloudInstanceID", kRequired),
        QI_FIELD(Owner, "owner", kRequired),
        QI_FIELD(QvmInstanceID, "qvmInstanceID", kRequired),
        QI_FIELD(QvmName, "qvmName", kRequired),
        QI_FIELD(State, "state", kRequired),
        QI_FIELD(TenantID, "tenantID", kRequired),
    };
  }
};

}  // namespace qi::models
