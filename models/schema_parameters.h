// One parameter schema of a broker plan.
#pragma once

#include "models/json_schema_object.h"
#include "models/model.h"

namespace qi::models {

struct SchemaParameters : Record<SchemaParameters> {
  JSONSchemaObject Parameters;

  static constexpr std::string_view kName = "SchemaParameters";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Parameters, "parameters", kOptional),
    };
  }
};

}  // namespace qi::models
