// The minimum, maximum and default of one figure.
#pragma once

#include "models/model.h"

namespace qi::models {

struct MinMaxDefault : Record<MinMaxDefault> {
  std::optional<double> Default;
  std::optional<double> Max;
  std::optional<double> Min;

  static constexpr std::string_view kName = "MinMaxDefault";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Default, "default", kRequired),
        QI_FIELD(Max, "max", kRequired),
        QI_FIELD(Min, "min", kRequired),
    };
  }
};

}  // namespace qi::models
