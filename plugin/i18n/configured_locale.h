// The locale configured for the host, read for the translation start-up.
#pragma once

#include <string>

#include "sdk/env/env.h"

namespace qi::plugin::i18n {

// The host configuration's locale, or "" when none is set or the host's
// configuration cannot be read (errors are ignored here). source gives the
// environment that locates the configuration files.
std::string ConfiguredLocale(const sdk::env::Source& source = sdk::env::ProcessSource());

}  // namespace qi::plugin::i18n
