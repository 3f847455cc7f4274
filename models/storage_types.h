// The storage types of every region, by region name.
#pragma once

#include "models/model.h"
#include "models/region_storage_types.h"

namespace qi::models {

using StorageTypes = MapModel<std::optional<RegionStorageTypes>>;

}  // namespace qi::models
