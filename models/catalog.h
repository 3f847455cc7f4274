// The broker's catalogue of services.
#pragma once

#include "models/model.h"
#include "models/service.h"

namespace qi::models {

// A single optional list of services. Each element is itself optional, so an entry can be held as
// absent, and the list is marked kAlways.
struct Catalog : Record<Catalog> {
  std::optional<std::vector<std::optional<::qi::models::Service>>> Services;

  static constexpr std::string_view kName = "Catalog";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Services, "services", kAlways),
    };
  }
};

}  // namespace qi::models
