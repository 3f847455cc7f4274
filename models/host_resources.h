// The cores and memory of one host of a hardware platform.
#pragma once

#include "models/model.h"

namespace qi::models {

struct HostResources : Record<HostResources> {
  std::optional<double> Cores;
  std::optional<int64_t> ID;
  std::optional<int64_t> Memory;

  static constexpr std::string_view kName = "HostResources";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Cores, "cores", kRequired),
        QI_FIELD(ID, "id", kRequired),
        QI_FIELD(Memory, "memory", kRequired),
    };
  }
};

}  // namespace qi::models
