// One hardware platform the service offers.
#pragma once

#include "models/model.h"
#include "models/host_resources.h"

namespace qi::models {

// Listed by name through HardwarePlatforms. Its plain members read as 0 or empty when absent, and
// are left out of the written JSON then.
struct HardwarePlatform : Record<HardwarePlatform> {
  std::string Description;
  // Written even while unset. Validate checks the set elements and reports the first failing one,
  // for example a host entry without an id; null elements are skipped.
  std::optional<std::vector<std::optional<::qi::models::HostResources>>> HostsResources;
  double Memory = 0;
  double ProcessorMemoryRatio = 0;
  double Processors = 0;
  double SharedProcessorStep = 0;
  std::string Type;

  static constexpr std::string_view kName = "HardwarePlatform";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(HostsResources, "hostsResources", kAlways),
        QI_FIELD(Memory, "memory", kOptional),
        QI_FIELD(ProcessorMemoryRatio, "processorMemoryRatio", kOptional),
        QI_FIELD(Processors, "processors", kOptional),
        QI_FIELD(SharedProcessorStep, "sharedProcessorStep", kOptional),
        QI_FIELD(Type, "type", kOptional),
    };
  }
};

}  // namespace qi::models
