// The licence add-ons of a virtual server; written in this order.
#pragma once

#include "models/model.h"

namespace qi::models {

// Each key is the member name with a lowercase first letter, for example "radoXQT" for RadoXQT.
struct SoftwareLicenses : Record<SoftwareLicenses> {
  std::optional<bool> RadoXQT;
  std::optional<bool> RadoVZD;
  std::optional<bool> RadoJRW;
  std::optional<bool> RadoFYN;
  // A plain int64_t starting at 0, unlike the four std::optional<bool> flags above, so an absent
  // count and a count of 0 are the same value.
  int64_t RadoFYNUsers = 0;

  static constexpr std::string_view kName = "SoftwareLicenses";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(RadoXQT, "radoXQT", kOptional),
        QI_FIELD(RadoVZD, "radoVZD", kOptional),
        QI_FIELD(RadoJRW, "radoJRW", kOptional),
        QI_FIELD(RadoFYN, "radoFYN", kOptional),
        QI_FIELD(RadoFYNUsers, "radoFYNUsers", kOptional),
    };
  }
};

}  // namespace qi::models
