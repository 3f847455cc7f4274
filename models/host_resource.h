// Free, total and used amounts of one resource of a host.
#pragma once

#include "models/model.h"

namespace qi::models {

struct HostResource : Record<HostResource> {
  std::optional<double> Free;
  std::optional<double> Total;
  std::optional<double> Used;

  static constexpr std::string_view kName = "HostResource";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Free, "free", kRequired),
        QI_FIELD(Total, "total", kRequired),
        QI_FIELD(Used, "used", kRequired),
    };
  }
};

}  // namespace qi::models
