// The change request of a cloud instance; an explicit 0 is sent.
#pragma once

#include "models/model.h"

namespace qi::models {

// Every member is kOptional. An unset member is left out of the written JSON, but a member set to
// 0 is written, so a change down to zero reaches the service.
struct CloudInstanceUpdate : Record<CloudInstanceUpdate> {
  std::optional<double> Instances;
  std::optional<double> Memory;
  std::optional<double> ProcUnits;
  std::optional<double> Processors;
  std::optional<double> Storage;

  static constexpr std::string_view kName = "CloudInstanceUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Instances, "instances", kOptional),
        QI_FIELD(Memory, "memory", kOptional),
        QI_FIELD(ProcUnits, "procUnits", kOptional),
        QI_FIELD(Processors, "processors", kOptional),
        QI_FIELD(Storage, "storage", kOptional),
    };
  }
};

}  // namespace qi::models
