// The request that changes a volume; a set false or 0 is sent.
#pragma once

#include "models/model.h"

namespace qi::models {

struct UpdateVolume : Record<UpdateVolume> {
  std::optional<bool> Bootable;
  std::optional<std::string> Name;
  std::optional<bool> Shareable;
  double Size = 0;

  static constexpr std::string_view kName = "UpdateVolume";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Bootable, "bootable", kOptional),
        QI_FIELD(Name, "name", kOptional),
        QI_FIELD(Shareable, "shareable", kOptional),
        QI_FIELD(Size, "size", kOptional),
    };
  }
};

}  // namespace qi::models
