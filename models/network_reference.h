// The short form of one network, an entry of the network listing.
#pragma once

#include "models/model.h"

namespace qi::models {

// Short form of a network: it shares jumbo, name, networkID, type and vlanID with Network and adds
// href, all marked kRequired.
struct NetworkReference : Record<NetworkReference> {
  std::optional<std::string> Href;
  std::optional<bool> Jumbo;
  std::optional<std::string> Name;
  std::optional<std::string> NetworkID;
  std::optional<std::string> Type;
  std::optional<double> VlanID;

  // Same two values as Network::kTypeValues, kept as a separate array; change both together to
  // keep the listing and the full record in step.
  static constexpr std::string_view kTypeValues[] = {"vlan", "vxlan"};

  static constexpr std::string_view kName = "NetworkReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(Jumbo, "jumbo", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(NetworkID, "networkID", kRequired),
        QI_FIELD(Type, "type", kRequired, Enum(kTypeValues)),
        QI_FIELD(VlanID, "vlanID", kRequired),
    };
  }
};

}  // namespace qi::models
