// One range of addresses of a network, from its first to its last address.
#pragma once

#include "models/model.h"

namespace qi::models {

struct IPAddressRange : Record<IPAddressRange> {
  std::optional<std::string> EndingIPAddress;
  std::optional<std::string> StartingIPAddress;

  static constexpr std::string_view kName = "IPAddressRange";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(EndingIPAddress, "endingIPAddress", kRequired),
        QI_FIELD(StartingIPAddress, "startingIPAddress", kRequired),
    };
  }
};

}  // namespace qi::models
