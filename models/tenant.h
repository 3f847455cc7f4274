// A tenant with its cloud instances, peering networks and SSH keys.
#pragma once

#include "models/model.h"
#include "models/cloud_instance_reference.h"
#include "models/peering_network.h"
#include "models/ssh_key.h"

namespace qi::models {

// Each of the three lists holds std::optional entries, so a single entry may be unset.
// CloudInstances is tagged kRequired, PeeringNetworks kOptional and SSHKeys kAlways.
struct Tenant : Record<Tenant> {
  std::optional<std::vector<std::optional<::qi::models::CloudInstanceReference>>> CloudInstances;
  std::optional<DateTime> CreationDate;
  std::optional<bool> Enabled;
  // A plain string tagged kOptional under "ozr". It is the one member here that is neither a
  // std::optional nor a list.
  std::string Ozr;
  std::optional<std::vector<std::optional<::qi::models::PeeringNetwork>>> PeeringNetworks;
  // Holds full SSHKey records, the same element type that SSHKeys::SSHKeys holds.
  std::optional<std::vector<std::optional<::qi::models::SSHKey>>> SSHKeys;
  std::optional<std::string> TenantID;

  static constexpr std::string_view kName = "Tenant";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CloudInstances, "cloudInstances", kRequired),
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(Enabled, "enabled", kRequired),
        QI_FIELD(Ozr, "ozr", kOptional),
        QI_FIELD(PeeringNetworks, "peeringNetworks", kOptional),
        QI_FIELD(SSHKeys, "sshKeys", kAlways),
        QI_FIELD(TenantID, "tenantID", kRequired),
    };
  }
};

}  // namespace qi::models
