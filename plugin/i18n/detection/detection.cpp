/*
 * Turns the environment's locale variables into a dash-separated locale and, from that, a language
 * code.
 */
#include "plugin/i18n/detection/detection.h"

namespace qi::plugin::i18n::detection {

std::string SystemLocaleDetector::DetectLocale() const {
  std::string value;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto v = source_(name);
    if (v && !v->empty()) {
      value = *v;
      break;
    }
  }
  // Cuts at the first '.' or '@': "de_DE.UTF-8" gives "de_DE", and "C.UTF-8" gives "C", which the
  // next check drops.
  value = value.substr(0, value.find_first_of(".@"));
  if (value == "C" || value == "POSIX") return "";
  for (char& c : value) {
    if (c == '_') c = '-';
  }
  return value;
}

std::string SystemLocaleDetector::DetectLanguage() const {
  std::string locale = DetectLocale();
  // Text before the first dash: "de-DE" gives "de", "ja" stays "ja".
  return locale.substr(0, locale.find_first_of("-_"));
}

}  // namespace qi::plugin::i18n::detection
