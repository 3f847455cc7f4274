// The free-form metadata of a broker service or plan.
#pragma once

#include "models/model.h"

namespace qi::models {

using Metadata = Object;

}  // namespace qi::models
