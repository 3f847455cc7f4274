// The request that snapshots a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

// Description is a plain string tagged kOptional. Name is tagged kRequired and VolumeIDs is tagged
// kAlways, and both are std::optional.
struct SnapshotCreate : Record<SnapshotCreate> {
  std::string Description;
  std::optional<std::string> Name;
  // std::optional keeps an unset list apart from an empty one.
  std::optional<std::vector<std::string>> VolumeIDs;

  static constexpr std::string_view kName = "SnapshotCreate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(VolumeIDs, "volumeIDs", kAlways),
    };
  }
};

}  // namespace qi::models
