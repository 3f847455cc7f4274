// The answer of an accepted binding, unbinding or deprovisioning: the
// operation to poll.
#pragma once

#include "models/model.h"

namespace qi::models {

struct AsyncOperation : Record<AsyncOperation> {
  std::string Operation;

  static constexpr std::string_view kName = "AsyncOperation";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Operation, "operation", kOptional),
    };
  }
};

}  // namespace qi::models
