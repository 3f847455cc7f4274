// The request that creates a network.
#pragma once

#include "models/ip_address_range.h"
#include "models/model.h"

namespace qi::models {

struct NetworkCreate : Record<NetworkCreate> {
  std::string Cidr;
  std::optional<std::vector<std::string>> DNSServers;
  std::string Gateway;
  std::optional<std::vector<std::optional<::qi::models::IPAddressRange>>> IPAddressRanges;
  // Jumbo is a plain bool defaulting to false, so a request built without setting it holds false.
  bool Jumbo = false;
  std::string Name;
  // Type is the one member marked kRequired, and its entry carries Enum(kTypeValues), so only vlan
  // or pub-vlan pass.
  std::optional<std::string> Type;

  static constexpr std::string_view kTypeValues[] = {"vlan", "pub-vlan"};

  static constexpr std::string_view kName = "NetworkCreate";
  static constexpr auto Fields() {
    // DNSServers and IPAddressRanges use kAlways, a mode that no other member of this request
    // uses.
    return std::tuple{
        QI_FIELD(Cidr, "cidr", kOptional),
        QI_FIELD(DNSServers, "dnsServers", kAlways),
        QI_FIELD(Gateway, "gateway", kOptional),
        QI_FIELD(IPAddressRanges, "ipAddressRanges", kAlways),
        QI_FIELD(Jumbo, "jumbo", kOptional),
        QI_FIELD(Name, "name", kOptional),
        QI_FIELD(Type, "type", kRequired, Enum(kTypeValues)),
    };
  }
};

}  // namespace qi::models
