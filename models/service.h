// One service of the broker's catalogue, with its plans.
#pragma once

#include "models/dashboard_client.h"
#include "models/metadata.h"
#include "models/model.h"
#include "models/plan.h"

namespace qi::models {

struct Service : Record<Service> {
  std::optional<bool> Bindable;
  // Like Metadata, this member has the same name as its type, so its type is written with the full
  // ::qi::models prefix.
  std::optional<::qi::models::DashboardClient> DashboardClient;
  std::optional<std::string> Description;
  // IamCompatible, PlanUpdateable, Provisionable, RcCompatible and UniqueAPIKey are plain bools
  // initialised to false, and each is flagged kOptional, so a default-built Service holds false
  // for all five.
  bool IamCompatible = false;
  std::optional<std::string> ID;
  ::qi::models::Metadata Metadata;
  std::optional<std::string> Name;
  bool PlanUpdateable = false;
  std::optional<std::vector<std::optional<::qi::models::Plan>>> Plans;
  bool Provisionable = false;
  bool RcCompatible = false;
  std::optional<std::vector<std::string>> Requires;
  std::optional<std::vector<std::string>> Tags;
  bool UniqueAPIKey = false;

  // These are the allowed entries of Requires. Here Enum is paired with a vector member rather
  // than a single string.
  static constexpr std::string_view kRequiresValues[] = {"syslog_drain", "route_forwarding", "volume_mount"};

  static constexpr std::string_view kName = "Service";
  static constexpr auto Fields() {
    // The kRequired entries are Bindable, Description, ID, Name and Plans, all std::optional
    // members. Requires and Tags are the only entries flagged kAlways.
    return std::tuple{
        QI_FIELD(Bindable, "bindable", kRequired),
        QI_FIELD(DashboardClient, "dashboard_client", kOptional),
        QI_FIELD(Description, "description", kRequired),
        QI_FIELD(IamCompatible, "iam_compatible", kOptional),
        QI_FIELD(ID, "id", kRequired),
        QI_FIELD(Metadata, "metadata", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(PlanUpdateable, "plan_updateable", kOptional),
        QI_FIELD(Plans, "plans", kRequired),
        QI_FIELD(Provisionable, "provisionable", kOptional),
        QI_FIELD(RcCompatible, "rc_compatible", kOptional),
        QI_FIELD(Requires, "requires", kAlways, Enum(kRequiresValues)),
        QI_FIELD(Tags, "tags", kAlways),
        QI_FIELD(UniqueAPIKey, "unique_api_key", kOptional),
    };
  }
};

}  // namespace qi::models
