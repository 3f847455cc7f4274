// The cell texts of the command families (plugin/common/cells.h), under the
// names the runners and families use.
#pragma once

#include "plugin/common/cells.h"

namespace qi::plugin::commands::shared {

using common::Bool;
using common::Date;
using common::Join;
using common::kAbsent;
using common::Number;
using common::Text;
using common::Words;

}  // namespace qi::plugin::commands::shared
