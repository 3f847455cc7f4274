// A broker binding as the broker reports it.
#pragma once

#include "models/model.h"
#include "models/service_binding_volume_mount.h"

namespace qi::models {

// This record matches ServiceBinding but adds Parameters, so the broker's report of a binding also
// carries the parameters it was made with.
struct ServiceBindingResource : Record<ServiceBindingResource> {
  Object Credentials;
  Object Parameters;
  std::string RouteServiceURL;
  std::string SyslogDrainURL;
  std::optional<std::vector<std::optional<::qi::models::ServiceBindingVolumeMount>>> VolumeMounts;

  static constexpr std::string_view kName = "ServiceBindingResource";
  // VolumeMounts is the only kAlways entry here; the other four entries are flagged kOptional.
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Credentials, "credentials", kOptional),
        QI_FIELD(Parameters, "parameters", kOptional),
        QI_FIELD(RouteServiceURL, "route_service_url", kOptional),
        QI_FIELD(SyslogDrainURL, "syslog_drain_url", kOptional),
        QI_FIELD(VolumeMounts, "volume_mounts", kAlways),
    };
  }
};

}  // namespace qi::models
