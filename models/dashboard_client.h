// The dashboard client of a broker service.
#pragma once

#include "models/model.h"

namespace qi::models {

// Plain text members marked kOptional. An empty member is left out of the written JSON, so a
// default record writes as {}, and none is ever reported missing.
struct DashboardClient : Record<DashboardClient> {
  std::string ID;
  std::string RedirectURI;
  std::string Secret;

  static constexpr std::string_view kName = "DashboardClient";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ID, "id", kOptional),
        QI_FIELD(RedirectURI, "redirect_uri", kOptional),
        QI_FIELD(Secret, "secret", kOptional),
    };
  }
};

}  // namespace qi::models
