/*
 * Declares the symbols of the ten locale catalogues and gathers them into one static list of
 * embedded files. Asset lookup, text lookup and the name list all pass that list to
 * platform::i18n.
 */
#include "plugin/resources/resources.h"

#include <cstddef>

// For each locale this declares four externally defined symbols: the compressed catalogue bytes,
// their size, the texts and the texts' size.
#define QI_PLUGIN_CATALOGUE(locale)                                     \
  extern const unsigned char qi_plugin_resources_##locale##_all_json[]; \
  extern const std::size_t qi_plugin_resources_##locale##_all_json_size; \
  extern const char qi_plugin_resources_##locale##_all_json_texts[];     \
  extern const std::size_t qi_plugin_resources_##locale##_all_json_texts_size;
QI_PLUGIN_CATALOGUE(de_DE)
QI_PLUGIN_CATALOGUE(en_US)
QI_PLUGIN_CATALOGUE(es_ES)
QI_PLUGIN_CATALOGUE(fr_FR)
QI_PLUGIN_CATALOGUE(it_IT)
QI_PLUGIN_CATALOGUE(ja_JA)
QI_PLUGIN_CATALOGUE(ko_KR)
QI_PLUGIN_CATALOGUE(pt_BR)
QI_PLUGIN_CATALOGUE(zh_Hans)
QI_PLUGIN_CATALOGUE(zh_Hant)
#undef QI_PLUGIN_CATALOGUE

namespace qi::plugin::resources {

const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles() {
// The macro is redefined to expand to one EmbeddedFile initializer per locale, pairing the asset
// name with that locale's four symbols. The locale in the name and in the symbols come from the
// same argument, so they cannot drift apart.
#define QI_PLUGIN_CATALOGUE(locale)                                                                    \
  {                                                                                                    \
    "plugin/i18n/resources/" #locale ".all.json", qi_plugin_resources_##locale##_all_json,            \
        qi_plugin_resources_##locale##_all_json_size, qi_plugin_resources_##locale##_all_json_texts,   \
        qi_plugin_resources_##locale##_all_json_texts_size                                             \
  }
  // A function-local static is built once on the first call, and every later lookup shares it.
  static const std::vector<platform::i18n::EmbeddedFile> files = {
      QI_PLUGIN_CATALOGUE(de_DE), QI_PLUGIN_CATALOGUE(en_US), QI_PLUGIN_CATALOGUE(es_ES),
      QI_PLUGIN_CATALOGUE(fr_FR), QI_PLUGIN_CATALOGUE(it_IT), QI_PLUGIN_CATALOGUE(ja_JA),
      QI_PLUGIN_CATALOGUE(ko_KR), QI_PLUGIN_CATALOGUE(pt_BR), QI_PLUGIN_CATALOGUE(zh_Hans),
      QI_PLUGIN_CATALOGUE(zh_Hant),
  };
#undef QI_PLUGIN_CATALOGUE
  return files;
}

std::optional<std::string> Asset(std::string_view name, std::string* error) {
  return platform::i18n::FindAsset(EmbeddedFiles(), name, error);
}

std::optional<std::string_view> Texts(std::string_view name) {
  return platform::i18n::FindTexts(EmbeddedFiles(), name);
}

std::vector<std::string> AssetNames() { return platform::i18n::AssetNames(EmbeddedFiles()); }

}  // namespace qi::plugin::resources
