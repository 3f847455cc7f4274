// The parameter schemas for provisioning and updating an instance of a broker
// plan.
#pragma once

#include "models/model.h"
#include "models/schema_parameters.h"

namespace qi::models {

struct ServiceInstanceSchemaObject : Record<ServiceInstanceSchemaObject> {
  std::optional<::qi::models::SchemaParameters> Create;
  std::optional<::qi::models::SchemaParameters> Update;

  static constexpr std::string_view kName = "ServiceInstanceSchemaObject";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Create, "create", kOptional),
        QI_FIELD(Update, "update", kOptional),
    };
  }
};

}  // namespace qi::models
