// One cloud instance in full: a tenant's deployment of the service in one region.
#pragma once

#include "models/model.h"
#include "models/cloud_instance_usage_limits.h"
#include "models/qvm_instance_reference.h"

namespace qi::models {

// Every member is optional, so a read record can lack any of them. The required marks in Fields()
// are what name the ones an instance must have.
struct CloudInstance : Record<CloudInstance> {
  std::optional<std::vector<std::string>> Capabilities;
  std::optional<std::string> CloudInstanceID;
  std::optional<bool> Enabled;
  std::optional<bool> Initialized;
  // Limits and Usage share the type CloudInstanceUsageLimits, so an instance's limits and its
  // current usage are held in the same shape, member for member.
  std::optional<::qi::models::CloudInstanceUsageLimits> Limits;
  std::optional<std::string> Name;
  std::optional<std::string> OpenstackID;
  // Each QVM instance reference is optional, so an entry of the list can be held as absent.
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceReference>>> QvmInstances;
  std::optional<std::string> Region;
  std::optional<std::string> TenantID;
  std::optional<::qi::models::CloudInstanceUsageLimits> Usage;

  static constexpr std::string_view kName = "CloudInstance";
  static constexpr auto Fields() {
    // Capabilities alone is kAlways; every other field is kRequired. JSON names differ from
    // members only in their first letter's case, e.g. OpenstackID is "openstackID".
    return std::tuple{
        QI_FIELD(Capabilities, "capabilities", kAlways),
        QI_FIELD(CloudInstanceID, "cloudInstanceID", kRequired),
        QI_FIELD(Enabled, "enabled", kRequired),
        QI_FIELD(Initialized, "initialized", kRequired),
        QI_FIELD(Limits, "limits", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(OpenstackID, "openstackID", kRequired),
        QI_FIELD(QvmInstances, "qvmInstances", kRequired),
        QI_FIELD(Region, "region", kRequired),
        QI_FIELD(TenantID, "tenantID", kRequired),
        QI_FIELD(Usage, "usage", kRequired),
    };
  }
};

}  // namespace qi::models
