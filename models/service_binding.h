// The answer of a finished broker binding.
#pragma once

#include "models/model.h"
#include "models/service_binding_volume_mount.h"

namespace qi::models {

// This record has the same members, keys and flags as ServiceBindingResource, except that it has
// no Parameters.
struct ServiceBinding : Record<ServiceBinding> {
  // Credentials is a plain Object rather than an optional, and is flagged kOptional.
  Object Credentials;
  std::string RouteServiceURL;
  std::string SyslogDrainURL;
  std::optional<std::vector<std::optional<::qi::models::ServiceBindingVolumeMount>>> VolumeMounts;

  static constexpr std::string_view kName = "ServiceBinding";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Credentials, "credentials", kOptional),
        QI_FIELD(RouteServiceURL, "route_service_url", kOptional),
        QI_FIELD(SyslogDrainURL, "syslog_drain_url", kOptional),
        QI_FIELD(VolumeMounts, "volume_mounts", kAlways),
    };
  }
};

}  // namespace qi::models
