// One system pool of a cloud instance.
#pragma once

#include "models/model.h"
#include "models/min_max_default.h"
#include "models/system.h"

namespace qi::models {

// The capacity figures reuse System records, each one std::optional and tagged kOptional. Only
// Systems is tagged kAlways.
struct SystemPool : Record<SystemPool> {
  std::optional<::qi::models::System> Capacity;
  // A plain double starting at 0, so an unreported ratio reads as 0 and cannot be told apart from
  // a real 0.
  double CoreMemoryRatio = 0;
  std::optional<::qi::models::System> MaxAvailable;
  std::optional<::qi::models::System> MaxCoresAvailable;
  std::optional<::qi::models::System> MaxMemoryAvailable;
  // A MinMaxDefault record, not a System like the other nested members.
  std::optional<::qi::models::MinMaxDefault> SharedCoreRatio;
  // The outer std::optional keeps an unset list apart from an empty one; the inner std::optional
  // lets single entries be unset.
  std::optional<std::vector<std::optional<::qi::models::System>>> Systems;
  std::string Type;

  static constexpr std::string_view kName = "SystemPool";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Capacity, "capacity", kOptional),
        QI_FIELD(CoreMemoryRatio, "coreMemoryRatio", kOptional),
        QI_FIELD(MaxAvailable, "maxAvailable", kOptional),
        QI_FIELD(MaxCoresAvailable, "maxCoresAvailable", kOptional),
        QI_FIELD(MaxMemoryAvailable, "maxMemoryAvailable", kOptional),
        QI_FIELD(SharedCoreRatio, "sharedCoreRatio", kOptional),
        QI_FIELD(Systems, "systems", kAlways),
        QI_FIELD(Type, "type", kOptional),
    };
  }
};

}  // namespace qi::models
