// The resource a broker binding is made for.
#pragma once

#include "models/model.h"

namespace qi::models {

struct ServiceBindingResourceObject : Record<ServiceBindingResourceObject> {
  std::string AppGUID;
  std::string Route;

  static constexpr std::string_view kName = "ServiceBindingResourceObject";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(AppGUID, "app_guid", kOptional),
        QI_FIELD(Route, "route", kOptional),
    };
  }
};

}  // namespace qi::models
