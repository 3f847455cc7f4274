// One storage type of a region.
#pragma once

#include "models/model.h"

namespace qi::models {

struct StorageType : Record<StorageType> {
  // A plain bool starting false, so an absent flag reads the same as false.
  bool Default = false;
  std::string Description;
  std::optional<std::string> State;
  std::string Type;

  // The texts Fields() passes to Enum for "state". State is still a std::optional tagged
  // kOptional, so it may also be unset.
  static constexpr std::string_view kStateValues[] = {"active", "inactive"};

  static constexpr std::string_view kName = "StorageType";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Default, "default", kOptional),
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(State, "state", kOptional, Enum(kStateValues)),
        QI_FIELD(Type, "type", kOptional),
    };
  }
};

}  // namespace qi::models
