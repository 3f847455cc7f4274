// The SAP profile of a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

struct SAPProfileReference : Record<SAPProfileReference> {
  std::optional<std::string> Href;
  std::optional<std::string> ProfileID;

  static constexpr std::string_view kName = "SAPProfileReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(ProfileID, "profileID", kRequired),
    };
  }
};

}  // namespace qi::models
