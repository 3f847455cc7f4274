// The owner commands' first step: which OpenStack deployment of the service
// broker's registry serves a region.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"
#include "plugin/common/common.h"

namespace qi::plugin::common {

struct OpenStackLookup {
  // The id of the first listed deployment whose region is the region, byte
  // for byte; empty when no entry is, or when the first that is has no id
  // (the entries after it are not tried).
  std::string id;
  // The failure of the registry listing; the id is then empty.
  platform::runtime::ErrorPtr error;
};

// Lists the registry, with the run's credentials, and looks the region up.
OpenStackLookup FindOpenStack(const UIWithContextAndClient& cmd, std::string_view region);

}  // namespace qi::plugin::common
