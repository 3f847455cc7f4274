// The virtual server a network port is attached to: an inline object of
// NetworkPort, without checks.
#pragma once

#include "models/model.h"

namespace qi::models {

struct NetworkPortQvmInstance : Record<NetworkPortQvmInstance> {
  std::string Href;
  std::string QvmInstanceID;

  static constexpr std::string_view kName = "NetworkPortQvmInstance";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Href, "href", kOptional),
        QI_FIELD(QvmInstanceID, "qvmInstanceID", kOptional),
    };
  }
};

}  // namespace qi::models
