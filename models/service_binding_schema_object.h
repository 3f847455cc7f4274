// The parameter schema for creating a binding of a broker plan.
#pragma once

#include "models/model.h"
#include "models/schema_parameters.h"

namespace qi::models {

struct ServiceBindingSchemaObject : Record<ServiceBindingSchemaObject> {
  std::optional<::qi::models::SchemaParameters> Create;

  static constexpr std::string_view kName = "ServiceBindingSchemaObject";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Create, "create", kOptional),
    };
  }
};

}  // namespace qi::models
