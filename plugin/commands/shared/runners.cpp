/*
 * Reports a failed request: the translated Failed line when given, then the error through
 * FailGotError.
 */
#include "plugin/commands/shared/runners.h"

namespace qi::plugin::commands::shared {

cli::Error FailRequest(UI& ui, std::string_view failure, const platform::runtime::ErrorPtr& error) {
  if (!failure.empty()) ui.Failed("%s", {i18n::T(failure)});
  return utils::FailGotError(error, ui);
}


}  // namespace qi::plugin::commands::shared
