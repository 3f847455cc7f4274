// The plug-in's translate function: looks a text up by its English text in
// the catalogue of the chosen locale and fills "{{.Name}}" placeholders.
//
// The locale is chosen once per process by Init(), which the first
// translation calls, so before anything is translated: the locale configured
// for the host when one of the ten catalogues has exactly that name, else the
// operating system's locale matched against the ten names, else the first
// catalogue of the operating system's language, else "en_US".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/i18n/detection/detection.h"

namespace qi::plugin::i18n {

using Values = std::map<std::string, std::string>;

std::string T(std::string_view id);
std::string T(std::string_view id, const Values& values);

// When set, T calls it with each id that the chosen catalogue lacks (and
// then gives the id itself). The command tests set it: a text missing from
// the catalogues would stay English in every language.
extern std::function<void(std::string_view id)> MissingText;

using TranslateFunc = std::function<std::string(std::string_view id, const Values* values)>;

// Start-up: reads the host's configured locale (errors reading the host's
// configuration are ignored), asks the operating system, loads the chosen
// catalogue and sets T. The first call of T calls it; later calls do
// nothing.
void Init();

// The choice itself: configured_locale gives the host's configured locale.
// Returns the translate function of the chosen locale; does not set T.
TranslateFunc Init(const std::function<std::string()>& configured_locale, const detection::Detector& detector);

// The locale Init chooses for these inputs (one of the ten names).
std::string ChooseLocale(const std::string& configured, const detection::Detector& detector);

// The locale T speaks ("" before Init).
std::string Locale();

// The ten catalogue locales, in this order.
const std::vector<std::string>& CatalogueLocales();

// One of the ten names matching the locale text without regard to letter
// case (only its first "-" read as "_"), or the Chinese name its region
// implies (zh_CN, zh_SG, zh_HK, zh_TW); else "".
std::string SupportedLocale(std::string_view locale);

// The first of the ten names whose first two letters are the two-letter
// language code; else "".
std::string DefaultLocaleForLang(std::string_view language);

}  // namespace qi::plugin::i18n
