// The hardware platforms by name.
#pragma once

#include "models/model.h"
#include "models/hardware_platform.h"

namespace qi::models {

using HardwarePlatforms = MapModel<HardwarePlatform>;

}  // namespace qi::models
