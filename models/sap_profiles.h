// The SAP profiles of a cloud instance.
#pragma once

#include "models/model.h"
#include "models/sap_profile.h"

namespace qi::models {

struct SAPProfiles : Record<SAPProfiles> {
  std::optional<std::vector<std::optional<::qi::models::SAPProfile>>> Profiles;

  static constexpr std::string_view kName = "SAPProfiles";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Profiles, "profiles", kRequired),
    };
  }
};

}  // namespace qi::models
