// One volume of an image.
#pragma once

#include "models/model.h"

namespace qi::models {

// Three required members. A read of {} leaves all three unset; that record writes as
// {"bootable":null,"name":null,"size":null} and fails Validate once for each member.
struct ImageVolume : Record<ImageVolume> {
  std::optional<bool> Bootable;
  std::optional<std::string> Name;
  std::optional<double> Size;

  static constexpr std::string_view kName = "ImageVolume";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Bootable, "bootable", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Size, "size", kRequired),
    };
  }
};

}  // namespace qi::models
