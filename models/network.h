// One network of a cloud instance, as the service reports it.
#pragma once

#include "models/ip_address_range.h"
#include "models/model.h"
#include "models/network_ip_address_metrics.h"

namespace qi::models {

// Holds one network read from the service; each member is an optional or plain value that Fields
// binds to its camel-case JSON key.
struct Network : Record<Network> {
  std::optional<std::string> Cidr;
  std::optional<std::vector<std::string>> DNSServers;
  // Gateway is a plain string, so unlike its siblings it has no absent state in the record, and
  // its field is marked kOptional.
  std::string Gateway;
  // Failures inside this object carry names prefixed with ipAddressMetrics., as set by the
  // FailureName entries of NetworkIPAddressMetrics.
  std::optional<::qi::models::NetworkIPAddressMetrics> IPAddressMetrics;
  std::optional<std::vector<std::optional<::qi::models::IPAddressRange>>> IPAddressRanges;
  std::optional<bool> Jumbo;
  std::optional<std::string> Name;
  std::optional<std::string> NetworkID;
  // Absent and empty differ: only a network that has the list shows it.
  std::optional<std::vector<std::optional<::qi::models::IPAddressRange>>> PublicIPAddressRanges;
  std::optional<std::string> Type;
  std::optional<double> VlanID;

  // Network reports vlan or vxlan, a different set from the vlan or pub-vlan that NetworkCreate's
  // Type accepts.
  static constexpr std::string_view kTypeValues[] = {"vlan", "vxlan"};

  static constexpr std::string_view kName = "Network";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Cidr, "cidr", kRequired),
        QI_FIELD(DNSServers, "dnsServers", kRequired),
        QI_FIELD(Gateway, "gateway", kOptional),
        QI_FIELD(IPAddressMetrics, "ipAddressMetrics", kRequired),
        QI_FIELD(IPAddressRanges, "ipAddressRanges", kRequired),
        QI_FIELD(Jumbo, "jumbo", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(NetworkID, "networkID", kRequired),
        QI_FIELD(PublicIPAddressRanges, "publicIPAddressRanges", kOptional),
        QI_FIELD(Type, "type", kRequired, Enum(kTypeValues)),
        QI_FIELD(VlanID, "vlanID", kRequired),
    };
  }
};

}  // namespace qi::models
