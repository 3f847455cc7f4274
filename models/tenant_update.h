// The request that changes a tenant.
#pragma once

#include "models/model.h"
#include "models/peering_network.h"

namespace qi::models {

// Ozr is std::optional here but a plain string in Tenant. PeeringNetworks is tagged kAlways here
// but kOptional in Tenant.
struct TenantUpdate : Record<TenantUpdate> {
  std::optional<std::string> Ozr;
  std::optional<std::vector<std::optional<::qi::models::PeeringNetwork>>> PeeringNetworks;

  static constexpr std::string_view kName = "TenantUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Ozr, "ozr", kOptional),
        QI_FIELD(PeeringNetworks, "peeringNetworks", kAlways),
    };
  }
};

}  // namespace qi::models
