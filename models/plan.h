// One plan of a broker service.
#pragma once

#include "models/metadata.h"
#include "models/model.h"
#include "models/schemas_object.h"

namespace qi::models {

// Fields() sets the JSON keys and write order. A kRequired member that is unset is written as null
// and named in the failure list. An unset kOptional member is left out.
struct Plan : Record<Plan> {
  // A plain bool under kOptional, so false is left out on write. {"bindable":false} therefore
  // writes back with no bindable key.
  bool Bindable = false;
  std::optional<std::string> Description;
  std::optional<bool> Free;  // an explicit false is written
  std::optional<std::string> ID;
  ::qi::models::Metadata Metadata;
  std::optional<std::string> Name;
  std::optional<::qi::models::SchemasObject> Schemas;

  static constexpr std::string_view kName = "Plan";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Bindable, "bindable", kOptional),
        QI_FIELD(Description, "description", kRequired),
        QI_FIELD(Free, "free", kOptional),
        QI_FIELD(ID, "id", kRequired),
        QI_FIELD(Metadata, "metadata", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Schemas, "schemas", kOptional),
    };
  }
};

}  // namespace qi::models
