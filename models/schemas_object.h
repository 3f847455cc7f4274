// The parameter schemas of a broker plan.
#pragma once

#include "models/model.h"
#include "models/service_binding_schema_object.h"
#include "models/service_instance_schema_object.h"

namespace qi::models {

struct SchemasObject : Record<SchemasObject> {
  std::optional<::qi::models::ServiceBindingSchemaObject> ServiceBinding;
  std::optional<::qi::models::ServiceInstanceSchemaObject> ServiceInstance;

  static constexpr std::string_view kName = "SchemasObject";
  // The keys are snake_case (service_binding, service_instance), unlike the camelCase keys of the
  // SAP records, and both entries are flagged kOptional.
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ServiceBinding, "service_binding", kOptional),
        QI_FIELD(ServiceInstance, "service_instance", kOptional),
    };
  }
};

}  // namespace qi::models
