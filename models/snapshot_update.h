// The request that changes a snapshot.
#pragma once

#include "models/model.h"

namespace qi::models {

// Both members are plain strings tagged kOptional. In SnapshotCreate, by contrast, Name is
// std::optional and tagged kRequired.
struct SnapshotUpdate : Record<SnapshotUpdate> {
  std::string Description;
  std::string Name;

  static constexpr std::string_view kName = "SnapshotUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(Name, "name", kOptional),
    };
  }
};

}  // namespace qi::models
