// The request that creates a number of like volumes at once; the size is a
// whole number of GB here.
#pragma once

#include "models/model.h"

namespace qi::models {

struct MultiVolumesCreate : Record<MultiVolumesCreate> {
  std::optional<std::string> AffinityPolicy;
  std::optional<std::string> AffinityVolume;
  int64_t Count = 0;
  std::string DiskType;
  std::optional<std::string> Name;
  std::optional<bool> Shareable;
  std::optional<int64_t> Size;

  static constexpr std::string_view kAffinityPolicyValues[] = {"affinity", "anti-affinity"};

  static constexpr std::string_view kName = "MultiVolumesCreate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AffinityPolicy, "affinityPolicy", kOptional, Enum(kAffinityPolicyValues)),
        QI_FIELD(AffinityVolume, "affinityVolume", kOptional),
        QI_FIELD(Count, "count", kOptional),
        QI_FIELD(DiskType, "diskType", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Shareable, "shareable", kOptional),
        QI_FIELD(Size, "size", kRequired),
    };
  }
};

}  // namespace qi::models
