// The request that creates one data volume; an explicit false shareable is
// sent, and the affinity members only when set.
#pragma once

#include "models/model.h"

namespace qi::models {

struct CreateDataVolume : Record<CreateDataVolume> {
  std::optional<std::string> AffinityPolicy;
  std::optional<std::string> AffinityVolume;
  std::string DiskType;
  std::optional<std::string> Name;
  std::optional<bool> Shareable;
  std::optional<double> Size;
  std::string VolumePool;

  static constexpr std::string_view kAffinityPolicyValues[] = {"affinity", "anti-affinity"};

  static constexpr std::string_view kName = "CreateDataVolume";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AffinityPolicy, "affinityPolicy", kOptional, Enum(kAffinityPolicyValues)),
        QI_FIELD(AffinityVolume, "affinityVolume", kOptional),
        QI_FIELD(DiskType, "diskType", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Shareable, "shareable", kOptional),
        QI_FIELD(Size, "size", kRequired),
        QI_FIELD(VolumePool, "volumePool", kOptional),
    };
  }
};

}  // namespace qi::models
