// The state of the last asynchronous operation on a broker instance or
// binding.
#pragma once

#include "models/model.h"

namespace qi::models {

struct LastOperationResource : Record<LastOperationResource> {
  std::string Description;
  std::optional<std::string> State;

  static constexpr std::string_view kStateValues[] = {"in progress", "succeeded", "failed"};

  static constexpr std::string_view kName = "LastOperationResource";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(State, "state", kRequired, Enum(kStateValues)),
    };
  }
};

}  // namespace qi::models
