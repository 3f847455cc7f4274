// The request that clones volumes.
#pragma once

#include "models/model.h"

namespace qi::models {

// Both members are std::optional and tagged kRequired.
struct VolumesCloneRequest : Record<VolumesCloneRequest> {
  std::optional<std::string> DisplayName;
  // Uses the key "volumeIDs", the same key SnapshotCreate uses, though there it is tagged kAlways.
  std::optional<std::vector<std::string>> VolumeIDs;

  static constexpr std::string_view kName = "VolumesCloneRequest";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DisplayName, "displayName", kRequired),
        QI_FIELD(VolumeIDs, "volumeIDs", kRequired),
    };
  }
};

}  // namespace qi::models
