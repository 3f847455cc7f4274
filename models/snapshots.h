// The snapshots of a virtual server or cloud instance.
#pragma once

#include "models/model.h"
#include "models/snapshot.h"

namespace qi::models {

struct Snapshots : Record<Snapshots> {
  std::optional<std::vector<std::optional<::qi::models::Snapshot>>> Snapshots;

  static constexpr std::string_view kName = "Snapshots";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Snapshots, "snapshots", kRequired),
    };
  }
};

}  // namespace qi::models
