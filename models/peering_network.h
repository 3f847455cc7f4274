// One peering network of a tenant.
#pragma once

#include "models/model.h"

namespace qi::models {

// Cidr and ProjectName are marked kRequired, while DNSServers is marked kOptional, though all
// three are optional in the record.
struct PeeringNetwork : Record<PeeringNetwork> {
  std::optional<std::string> Cidr;
  // DNSServers holds a list of plain strings with no per-entry optional wrapper, unlike the
  // address-range lists in the network records.
  std::optional<std::vector<std::string>> DNSServers;
  std::optional<std::string> ProjectName;

  static constexpr std::string_view kName = "PeeringNetwork";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Cidr, "cidr", kRequired),
        QI_FIELD(DNSServers, "dnsServers", kOptional),
        QI_FIELD(ProjectName, "projectName", kRequired),
    };
  }
};

}  // namespace qi::models
