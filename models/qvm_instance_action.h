// The request that performs an action on a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

struct QVMInstanceAction : Record<QVMInstanceAction> {
  std::optional<std::string> Action;

  static constexpr std::string_view kActionValues[] = {"start", "stop", "immediate-shutdown", "hard-reboot", "soft-reboot", "reset-state"};

  static constexpr std::string_view kName = "QVMInstanceAction";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Action, "action", kRequired, Enum(kActionValues)),
    };
  }
};

}  // namespace qi::models
