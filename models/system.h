// The cores and memory of one system, or a capacity figure of a pool.
#pragma once

#include "models/model.h"

namespace qi::models {

struct System : Record<System> {
  std::optional<double> Cores;
  int64_t ID = 0;
  std::optional<int64_t> Memory;

  static constexpr std::string_view kName = "System";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Cores, "cores", kRequired),
        QI_FIELD(ID, "id", kOptional),
        QI_FIELD(Memory, "memory", kRequired),
    };
  }
};

}  // namespace qi::models
