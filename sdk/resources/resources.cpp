/*
 * Declares the linked-in data of ten locale catalogues and lists them as embedded files, which the
 * lookup functions below search. Each locale gets four symbols, the compressed bytes and their
 * size and the texts and their size, paired under the name "i18n/resources/<locale>.all.json".
 */
#include "sdk/resources/resources.h"

#include <cstddef>

// Symbol names are pasted from the locale, so they must match the names the build gives the
// embedded data, or linking fails.
#define QI_SDK_CATALOGUE(locale)                                  \
  extern const unsigned char qi_sdk_resources_##locale##_all_json[]; \
  extern const std::size_t qi_sdk_resources_##locale##_all_json_size; \
  extern const char qi_sdk_resources_##locale##_all_json_texts[];     \
  extern const std::size_t qi_sdk_resources_##locale##_all_json_texts_size;
QI_SDK_CATALOGUE(de_DE)
QI_SDK_CATALOGUE(en_US)
QI_SDK_CATALOGUE(es_ES)
QI_SDK_CATALOGUE(fr_FR)
QI_SDK_CATALOGUE(it_IT)
QI_SDK_CATALOGUE(ja_JP)
QI_SDK_CATALOGUE(ko_KR)
QI_SDK_CATALOGUE(pt_BR)
QI_SDK_CATALOGUE(zh_Hans)
QI_SDK_CATALOGUE(zh_Hant)
#undef QI_SDK_CATALOGUE

namespace qi::sdk::resources {

const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles() {
// Redefined to give one EmbeddedFile initializer per locale: de_DE gives
// "i18n/resources/de_DE.all.json" with the four de_DE symbols.
#define QI_SDK_CATALOGUE(locale)                                                                                 \
  {"i18n/resources/" #locale ".all.json", qi_sdk_resources_##locale##_all_json,                                 \
   qi_sdk_resources_##locale##_all_json_size, qi_sdk_resources_##locale##_all_json_texts,                       \
   qi_sdk_resources_##locale##_all_json_texts_size}
  // Built once on first call and shared by Asset, Texts and AssetNames.
  static const std::vector<platform::i18n::EmbeddedFile> files = {
      QI_SDK_CATALOGUE(de_DE), QI_SDK_CATALOGUE(en_US), QI_SDK_CATALOGUE(es_ES), QI_SDK_CATALOGUE(fr_FR),
      QI_SDK_CATALOGUE(it_IT), QI_SDK_CATALOGUE(ja_JP), QI_SDK_CATALOGUE(ko_KR), QI_SDK_CATALOGUE(pt_BR),
      QI_SDK_CATALOGUE(zh_Hans), QI_SDK_CATALOGUE(zh_Hant),
  };
#undef QI_SDK_CATALOGUE
  return files;
}

std::optional<std::string> Asset(std::string_view name, std::string* error) {
  return platform::i18n::FindAsset(EmbeddedFiles(), name, error);
}

std::optional<std::string_view> Texts(std::string_view name) {
  return platform::i18n::FindTexts(EmbeddedFiles(), name);
}

std::vector<std::string> AssetNames() { return platform::i18n::AssetNames(EmbeddedFiles()); }

}  // namespace qi::sdk::resources
