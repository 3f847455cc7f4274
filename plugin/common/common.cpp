/*
 * Builds one run's record from the given UI and context, with a fresh API client derived from that
 * context.
 */
#include "plugin/common/common.h"

#include "plugin/utils/utils.h"

namespace qi::plugin::common {

UIWithContextAndClient NewUIWithContextAndClient(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return UIWithContextAndClient{&ui, &context, utils::NewAPIClient(context)};
}

}  // namespace qi::plugin::common
