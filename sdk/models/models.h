// The small records of the host's configuration: account, resource group,
// region, plug-in repository, Cloud Foundry organisation and space.
#pragma once

#include <cstdint>
#include <string>

namespace qi::sdk::models {

struct Account {
  std::string GUID;  // the account id
  std::string Name;
  std::string Owner;
  bool operator==(const Account&) const = default;
};

struct ResourceGroup {
  std::string GUID;
  std::string Name;
  std::string State;
  bool Default = false;
  std::string QuotaID;
  bool operator==(const ResourceGroup&) const = default;
};

struct PluginRepo {
  std::string Name;
  std::string URL;
  bool operator==(const PluginRepo&) const = default;
};

// Not stored as such: the host record keeps its id and name apart.
struct Region {
  std::string DRUXID;  // the region id
  std::string Name;
  bool operator==(const Region&) const = default;
};

struct QuotaFields {
  std::string GUID;
  std::string Name;
  int64_t MemoryLimitInMB = 0;
  int64_t InstanceMemoryLimitInMB = 0;
  int64_t RoutesLimit = 0;
  int64_t ServicesLimit = 0;
  bool NonBasicServicesAllowed = false;
  int64_t AppInstanceLimit = 0;
  bool operator==(const QuotaFields&) const = default;
};

struct OrganizationFields {
  std::string GUID;
  std::string Name;
  QuotaFields QuotaDefinition;
  bool operator==(const OrganizationFields&) const = default;
};

struct SpaceFields {
  std::string GUID;
  std::string Name;
  bool AllowSSH = false;
  bool operator==(const SpaceFields&) const = default;
};

}  // namespace qi::sdk::models
