// One service instance of the resource controller's listing.
#pragma once

#include "models/model.h"
#include "sdk/crn/crn.h"

// A CRN travels as its text: "" and null are the empty CRN; a text that does
// not parse fails the read with the parser's error.
template <>
struct qi::platform::model::TextCodec<qi::sdk::crn::CRN> {
  static bool Read(std::string& text, qi::sdk::crn::CRN& out, std::string* error) {
    auto parsed = qi::sdk::crn::Parse(text);
    if (parsed.error) {
      if (error) *error = parsed.error->message;
      return false;
    }
    out = std::move(parsed.crn);
    return true;
  }
  static std::string Write(const qi::sdk::crn::CRN& crn) { return crn.String(); }
};

namespace qi::models {

// Read and written by ReadJSON and WriteJSON; it has no checks and no binary
// form. Every member is always written except ServiceName and PlanName,
// which are left out when empty.
struct Instance {
  using Self = Instance;
  std::string ID;
  std::string GUID;
  std::string URL;
  std::string CreatedAt;
  std::string UpdatedAt;
  std::string DeletedAt;
  std::string Name;
  std::string RegionID;
  std::string AccountID;
  std::string ResourcePlanID;
  std::string ResourceGroupID;
  std::string ResourceGroupCrn;
  std::string TargetCrn;
  qi::sdk::crn::CRN Crn;
  std::string State;
  std::string Type;
  std::string ResourceID;
  std::string DashboardURL;
  std::optional<Object> LastOperation;
  std::string ResourceAliasesURL;
  std::string ResourceBindingsURL;
  std::string ResourceKeysURL;
  bool Migrated = false;
  std::string ServiceName;
  std::string PlanName;

  static constexpr std::string_view kName = "Instance";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ID, "id", kAlways),
        QI_FIELD(GUID, "guid", kAlways),
        QI_FIELD(URL, "url", kAlways),
        QI_FIELD(CreatedAt, "created_at", kAlways),
        QI_FIELD(UpdatedAt, "updated_at", kAlways),
        QI_FIELD(DeletedAt, "deleted_at", kAlways),
        QI_FIELD(Name, "name", kAlways),
        QI_FIELD(RegionID, "region_id", kAlways),
        QI_FIELD(AccountID, "account_id", kAlways),
        QI_FIELD(ResourcePlanID, "resource_plan_id", kAlways),
        QI_FIELD(ResourceGroupID, "resource_group_id", kAlways),
        QI_FIELD(ResourceGroupCrn, "resource_group_crn", kAlways),
        QI_FIELD(TargetCrn, "target_crn", kAlways),
        QI_FIELD(Crn, "crn", kAlways),
        QI_FIELD(State, "state", kAlways),
        QI_FIELD(Type, "type", kAlways),
        QI_FIELD(ResourceID, "resource_id", kAlways),
        QI_FIELD(DashboardURL, "dashboard_url", kAlways),
        QI_FIELD(LastOperation, "last_operation", kAlways),
        QI_FIELD(ResourceAliasesURL, "resource_aliases_url", kAlways),
        QI_FIELD(ResourceBindingsURL, "resource_bindings_url", kAlways),
        QI_FIELD(ResourceKeysURL, "resource_keys_url", kAlways),
        QI_FIELD(Migrated, "migrated", kAlways),
        QI_FIELD(ServiceName, "service_name", kOptional),
        QI_FIELD(PlanName, "plan_name", kOptional),
    };
  }
};

}  // namespace qi::models
