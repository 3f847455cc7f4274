// The OpenStack deployments the service broker knows.
#pragma once

#include "models/model.h"
#include "models/open_stack.h"

namespace qi::models {

struct OpenStacks : Record<OpenStacks> {
  std::optional<std::vector<std::optional<::qi::models::OpenStack>>> OpenStacks;

  static constexpr std::string_view kName = "OpenStacks";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(OpenStacks, "openStacks", kRequired),
    };
  }
};

}  // namespace qi::models
