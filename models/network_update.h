// The request that changes a network; a name or gateway set to the empty text
// is sent.
#pragma once

#include "models/ip_address_range.h"
#include "models/model.h"

namespace qi::models {

struct NetworkUpdate : Record<NetworkUpdate> {
  std::optional<std::vector<std::string>> DNSServers;
  std::optional<std::string> Gateway;
  std::optional<std::vector<std::optional<::qi::models::IPAddressRange>>> IPAddressRanges;
  std::optional<std::string> Name;

  static constexpr std::string_view kName = "NetworkUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(DNSServers, "dnsServers", kAlways),
        QI_FIELD(Gateway, "gateway", kOptional),
        QI_FIELD(IPAddressRanges, "ipAddressRanges", kAlways),
        QI_FIELD(Name, "name", kOptional),
    };
  }
};

}  // namespace qi::models
