// The virtual servers a create request made, in full.
#pragma once

#include "models/model.h"
#include "models/qvm_instance.h"

namespace qi::models {

using QVMInstanceList = ListModel<QVMInstance>;

}  // namespace qi::models
