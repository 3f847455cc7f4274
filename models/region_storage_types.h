// The storage types one region offers.
#pragma once

#include "models/model.h"
#include "models/storage_type.h"

namespace qi::models {

using RegionStorageTypes = ListModel<StorageType>;

}  // namespace qi::models
