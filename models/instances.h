// The entries of one page of the resource controller's listing, in the order
// received.
#pragma once

#include <vector>

#include "models/instance.h"

namespace qi::models {

using Instances = std::vector<Instance>;

}  // namespace qi::models
