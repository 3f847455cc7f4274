// The request that restores a snapshot.
#pragma once

#include "models/model.h"

namespace qi::models {

struct SnapshotRestore : Record<SnapshotRestore> {
  std::optional<bool> Force;

  static constexpr std::string_view kName = "SnapshotRestore";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Force, "force", kOptional),
    };
  }
};

}  // namespace qi::models
