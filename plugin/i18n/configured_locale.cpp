#include "plugin/i18n/configured_locale.h"

namespace qi::plugin::i18n {

// The host configuration repository is wired here once it is available;
// until then no locale is configured and the operating system's decides.
std::string ConfiguredLocale() { return ""; }

}  // namespace qi::plugin::i18n
