#include "plugin/i18n/configured_locale.h"

#include "sdk/configuration/core_config/repository.h"

namespace qi::plugin::i18n {

std::string ConfiguredLocale(const sdk::env::Source& source) {
  // A configuration that cannot be read gives empty settings here; the
  // locale then comes from the operating system.
  auto config = sdk::configuration::core_config::NewCoreConfig([](const sdk::configuration::Error&) {}, source);
  return config->Locale();
}

}  // namespace qi::plugin::i18n
