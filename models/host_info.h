// One host of a deployment: its capacity and the virtual servers on it.
#pragma once

#include "models/model.h"
#include "models/host_qvm_instance.h"
#include "models/host_resource.h"

namespace qi::models {

// Every member is required, so Validate names each unset one. Cores and Memory are HostResource
// records, whose free, total and used figures are checked in turn.
struct HostInfo : Record<HostInfo> {
  std::optional<::qi::models::HostResource> Cores;
  std::optional<std::string> Hostname;
  std::optional<std::string> IPAddress;
  std::optional<::qi::models::HostResource> Memory;
  // Null elements are written as null and skipped by Validate. A list set but empty passes.
  std::optional<std::vector<std::optional<::qi::models::HostQVMInstance>>> QvmInstances;

  static constexpr std::string_view kName = "HostInfo";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Cores, "cores", kRequired),
        QI_FIELD(Hostname, "hostname", kRequired),
        QI_FIELD(IPAddress, "ipAddress", kRequired),
        QI_FIELD(Memory, "memory", kRequired),
        QI_FIELD(QvmInstances, "qvmInstances", kRequired),
    };
  }
};

}  // namespace qi::models
