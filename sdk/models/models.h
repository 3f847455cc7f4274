// The small records of the host's configuration: account, resource group,
// region, plug-in repository, Cloud Foundry organisation and space. The
// stored ones declare their JSON form on the record engine: members in the
// order declared, each always written but the quota's "guid", which is left
// out when empty.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/model/model.h"

namespace qi::sdk::models {

struct Account {
  using Self = Account;
  std::string GUID;  // the account id
  std::string Name;
  std::string Owner;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(GUID, "GUID", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(Owner, "Owner", kAlways),
    };
  }
  bool operator==(const Account&) const = default;
};

struct ResourceGroup {
  using Self = ResourceGroup;
  std::string GUID;
  std::string Name;
  std::string State;
  bool Default = false;
  std::string QuotaID;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(GUID, "GUID", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(State, "State", kAlways),
        QI_FIELD(Default, "Default", kAlways),
        QI_FIELD(QuotaID, "QuotaID", kAlways),
    };
  }
  bool operator==(const ResourceGroup&) const = default;
};

struct PluginRepo {
  using Self = PluginRepo;
  std::string Name;
  std::string URL;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(URL, "URL", kAlways),
    };
  }
  bool operator==(const PluginRepo&) const = default;
};

// Not stored as such: the host record keeps its id and name apart.
struct Region {
  std::string DRUXID;  // the region id
  std::string Name;
  bool operator==(const Region&) const = default;
};

struct QuotaFields {
  using Self = QuotaFields;
  std::string GUID;
  std::string Name;
  int64_t MemoryLimitInMB = 0;
  int64_t InstanceMemoryLimitInMB = 0;
  int64_t RoutesLimit = 0;
  int64_t ServicesLimit = 0;
  bool NonBasicServicesAllowed = false;
  int64_t AppInstanceLimit = 0;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    using platform::model::kOptional;
    return std::tuple{
        QI_FIELD(GUID, "guid", kOptional),
        QI_FIELD(Name, "name", kAlways),
        QI_FIELD(MemoryLimitInMB, "memory_limit", kAlways),
        QI_FIELD(InstanceMemoryLimitInMB, "instance_memory_limit", kAlways),
        QI_FIELD(RoutesLimit, "total_routes", kAlways),
        QI_FIELD(ServicesLimit, "total_services", kAlways),
        QI_FIELD(NonBasicServicesAllowed, "non_basic_services_allowed", kAlways),
        QI_FIELD(AppInstanceLimit, "app_instance_limit", kAlways),
    };
  }
  bool operator==(const QuotaFields&) const = default;
};

struct OrganizationFields {
  using Self = OrganizationFields;
  std::string GUID;
  std::string Name;
  QuotaFields QuotaDefinition;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(GUID, "GUID", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(QuotaDefinition, "QuotaDefinition", kAlways),
    };
  }
  bool operator==(const OrganizationFields&) const = default;
};

struct SpaceFields {
  using Self = SpaceFields;
  std::string GUID;
  std::string Name;
  bool AllowSSH = false;
  static constexpr auto Fields() {
    using platform::model::kAlways;
    return std::tuple{
        QI_FIELD(GUID, "GUID", kAlways),
        QI_FIELD(Name, "Name", kAlways),
        QI_FIELD(AllowSSH, "AllowSSH", kAlways),
    };
  }
  bool operator==(const SpaceFields&) const = default;
};

}  // namespace qi::sdk::models
