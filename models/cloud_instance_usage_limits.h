// The limits or the usage figures of a cloud instance.
#pragma once

#include "models/model.h"

namespace qi::models {

// Validate reports each unset kRequired figure by name, in table order: instances, memory,
// procUnits, processors, storage. The optional figures are left out of the written JSON while they
// are unset.
struct CloudInstanceUsageLimits : Record<CloudInstanceUsageLimits> {
  std::optional<double> InstanceMemory;
  std::optional<double> InstanceProcUnits;
  std::optional<double> Instances;
  std::optional<double> Memory;
  // Held as int64_t, so a read fails on a fraction such as 404.5 or an exponent such as 4e2, where
  // the double members accept them.
  std::optional<int64_t> PeeringBandwidth;
  std::optional<int64_t> PeeringNetworks;
  std::optional<double> ProcUnits;
  std::optional<double> Processors;
  std::optional<double> Storage;
  std::optional<double> StorageSSD;
  std::optional<double> StorageStandard;

  static constexpr std::string_view kName = "CloudInstanceUsageLimits";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(InstanceMemory, "instanceMemory", kOptional),
        QI_FIELD(InstanceProcUnits, "instanceProcUnits", kOptional),
        QI_FIELD(Instances, "instances", kRequired),
        QI_FIELD(Memory, "memory", kRequired),
        QI_FIELD(PeeringBandwidth, "peeringBandwidth", kOptional),
        QI_FIELD(PeeringNetworks, "peeringNetworks", kOptional),
        QI_FIELD(ProcUnits, "procUnits", kRequired),
        QI_FIELD(Processors, "processors", kRequired),
        QI_FIELD(Storage, "storage", kRequired),
        QI_FIELD(StorageSSD, "storageSSD", kOptional),
        QI_FIELD(StorageStandard, "storageStandard", kOptional),
    };
  }
};

}  // namespace qi::models
