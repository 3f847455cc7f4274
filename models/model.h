// The API's records are declared on the record engine (platform/model); this
// header brings its names into qi::models, so that a record's header needs
// only `#include "models/model.h"`:
//
//   struct SAPProfileReference : Record<SAPProfileReference> {
//     std::optional<std::string> Href;
//     static constexpr std::string_view kName = "SAPProfileReference";
//     static constexpr auto Fields() {
//       return std::tuple{QI_FIELD(Href, "href", kRequired)};
//     }
//   };
//
// models/models.h includes every record; a record's own header
// (models/qvm_instance.h) includes what it nests. A TextCodec is specialised
// in qi::platform::model, where the engine declares it.
#pragma once

#include "platform/model/model.h"

namespace qi::models {

using namespace qi::platform::model;  // NOLINT: the records' vocabulary
namespace json = qi::platform::json;

}  // namespace qi::models
