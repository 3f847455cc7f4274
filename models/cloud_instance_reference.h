// The short entry of a cloud instance that a tenant lists.
#pragma once

#include "models/model.h"
#include "models/cloud_instance_usage_limits.h"

namespace qi::models {

// Read from a tenant's listing. A kRequired member is written as null while it is unset, and
// Validate reports it as "<name> in body is required". An empty text or false still passes.
struct CloudInstanceReference : Record<CloudInstanceReference> {
  // Marked kAlways, so the list is written even while it is unset.
  std::optional<std::vector<std::string>> Capabilities;
  std::optional<std::string> CloudInstanceID;
  std::optional<bool> Enabled;
  std::optional<std::string> Href;
  std::optional<bool> Initialized;
  // A nested record. Validate reports its failures in a nested list, under the nested record's own
  // member names.
  std::optional<::qi::models::CloudInstanceUsageLimits> Limits;
  std::optional<std::string> Name;
  std::optional<std::string> Region;

  static constexpr std::string_view kName = "CloudInstanceReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Capabilities, "capabilities", kAlways),
        QI_FIELD(CloudInstanceID, "cloudInstanceID", kRequired),
        QI_FIELD(Enabled, "enabled", kRequired),
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(Initialized, "initialized", kRequired),
        QI_FIELD(Limits, "limits", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Region, "region", kRequired),
    };
  }
};

}  // namespace qi::models
