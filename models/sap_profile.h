// One SAP profile.
#pragma once

#include "models/model.h"

namespace qi::models {

struct SAPProfile : Record<SAPProfile> {
  std::optional<bool> Certified;
  std::optional<int64_t> Cores;
  std::optional<int64_t> Memory;
  std::optional<std::string> ProfileID;
  std::optional<std::string> Type;

  // These are the allowed values for Type. Fields() passes this array to Enum for the type key, so
  // a new profile type has to be added here.
  static constexpr std::string_view kTypeValues[] = {"balanced", "compute", "memory"};

  static constexpr std::string_view kName = "SAPProfile";
  // Every member of this record is a std::optional, and every entry is flagged kRequired.
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Certified, "certified", kRequired),
        QI_FIELD(Cores, "cores", kRequired),
        QI_FIELD(Memory, "memory", kRequired),
        QI_FIELD(ProfileID, "profileID", kRequired),
        QI_FIELD(Type, "type", kRequired, Enum(kTypeValues)),
    };
  }
};

}  // namespace qi::models
