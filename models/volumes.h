// A list of volumes.
#pragma once

#include "models/model.h"
#include "models/volume_reference.h"

namespace qi::models {

struct Volumes : Record<Volumes> {
  // Its entries are VolumeReference records, not Volume, and each one may be unset. The member has
  // the same name as the struct.
  std::optional<std::vector<std::optional<::qi::models::VolumeReference>>> Volumes;

  static constexpr std::string_view kName = "Volumes";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Volumes, "volumes", kRequired),
    };
  }
};

}  // namespace qi::models
