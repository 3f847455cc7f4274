// The answer to a snapshot request.
#pragma once

#include "models/model.h"

namespace qi::models {

struct SnapshotCreateResponse : Record<SnapshotCreateResponse> {
  std::optional<std::string> SnapshotID;

  static constexpr std::string_view kName = "SnapshotCreateResponse";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(SnapshotID, "snapshotID", kRequired),
    };
  }
};

}  // namespace qi::models
