// The events of a cloud instance since a point in time.
#pragma once

#include "models/event.h"
#include "models/model.h"

namespace qi::models {

struct Events : Record<Events> {
  std::optional<std::vector<std::optional<::qi::models::Event>>> Events;

  static constexpr std::string_view kName = "Events";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Events, "events", kRequired),
    };
  }
};

}  // namespace qi::models
