// The network attachments of one virtual server.
#pragma once

#include "models/model.h"
#include "models/qvm_instance_network.h"

namespace qi::models {

// The list itself is required: a missing one writes as null and fails. Elements need no members,
// so [{}] passes.
struct QVMInstanceNetworks : Record<QVMInstanceNetworks> {
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceNetwork>>> Networks;

  static constexpr std::string_view kName = "QVMInstanceNetworks";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Networks, "networks", kRequired),
    };
  }
};

}  // namespace qi::models
