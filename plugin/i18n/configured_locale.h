// The locale configured for the host, read for the translation start-up.
#pragma once

#include <string>

namespace qi::plugin::i18n {

// The host configuration's locale, or "" when none is set or the host's
// configuration cannot be read (errors are ignored here).
std::string ConfiguredLocale();

}  // namespace qi::plugin::i18n
