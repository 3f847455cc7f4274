// One entry of a virtual server's srcs.
#pragma once

#include "models/model.h"

namespace qi::models {

struct SRC : Record<SRC> {
  std::string Src;
  std::string Timestamp;

  static constexpr std::string_view kName = "SRC";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Src, "src", kOptional),
        QI_FIELD(Timestamp, "timestamp", kOptional),
    };
  }
};

}  // namespace qi::models
