// The health of a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

// All three members are plain kOptional text. lastUpdate is not parsed as a date, so a value such
// as "yesterday" round trips.
struct QVMInstanceHealth : Record<QVMInstanceHealth> {
  std::string LastUpdate;
  std::string Reason;
  std::string Status;

  static constexpr std::string_view kName = "QVMInstanceHealth";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(LastUpdate, "lastUpdate", kOptional),
        QI_FIELD(Reason, "reason", kOptional),
        QI_FIELD(Status, "status", kOptional),
    };
  }
};

}  // namespace qi::models
