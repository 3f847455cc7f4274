// The owner of a virtual server. Written in this order: glintbaseIDs after name.
#pragma once

#include "models/model.h"

namespace qi::models {

// Eight owner members, each optional in the record and marked kRequired in Fields.
struct OwnerInfo : Record<OwnerInfo> {
  std::optional<std::string> CountryCode;
  std::optional<std::string> CurrencyCode;
  std::optional<std::string> Email;
  std::optional<std::string> IamID;
  // IsKvoer is an optional bool read from the key isKvoer.
  std::optional<bool> IsKvoer;
  std::optional<std::string> Name;
  // GlintbaseIDs sits between Name and UserID both here and in Fields, so the entries are not in
  // alphabetical key order; keep the two lists matching when adding a member.
  std::optional<std::vector<std::string>> GlintbaseIDs;
  std::optional<std::string> UserID;

  static constexpr std::string_view kName = "OwnerInfo";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CountryCode, "countryCode", kRequired),
        QI_FIELD(CurrencyCode, "currencyCode", kRequired),
        QI_FIELD(Email, "email", kRequired),
        QI_FIELD(IamID, "iamID", kRequired),
        QI_FIELD(IsKvoer, "isKvoer", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(GlintbaseIDs, "glintbaseIDs", kRequired),
        QI_FIELD(UserID, "userID", kRequired),
    };
  }
};

}  // namespace qi::models
