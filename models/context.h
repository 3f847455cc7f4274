// The free-form platform context of a broker request.
#pragma once

#include "models/model.h"

namespace qi::models {

using Context = Object;

}  // namespace qi::models
