// A service instance's state as the broker's platform interface reports it
// (its key is "enable", where the change request has "enabled").
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceInstance : Record<ServiceInstance> {
  std::optional<bool> Active;
  std::optional<bool> Enable;
  std::optional<double> LastActive;

  static constexpr std::string_view kName = "ServiceInstance";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Active, "active", kRequired),
        QI_FIELD(Enable, "enable", kRequired),
        QI_FIELD(LastActive, "last_active", kRequired),
    };
  }
};

}  // namespace qi::models
