// The system pools of a cloud instance, by pool name.
#pragma once

#include "models/model.h"
#include "models/system_pool.h"

namespace qi::models {

using SystemPools = MapModel<SystemPool>;

}  // namespace qi::models
