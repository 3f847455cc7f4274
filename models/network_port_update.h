// The request that changes a port's description or the virtual server it is
// attached to; a member set to the empty text is sent.
#pragma once

#include "models/model.h"

namespace qi::models {

struct NetworkPortUpdate : Record<NetworkPortUpdate> {
  std::optional<std::string> Description;
  std::optional<std::string> QvmInstanceID;

  static constexpr std::string_view kName = "NetworkPortUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(QvmInstanceID, "qvmInstanceID", kOptional),
    };
  }
};

}  // namespace qi::models
