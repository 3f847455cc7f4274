// A JSON Schema document, held as read.
#pragma once

#include "models/model.h"

namespace qi::models {

using JSONSchemaObject = Object;

}  // namespace qi::models
