/*
 * Checks the environment locale detector against a table of variable sets, each with the locale
 * and language it must yield.
 */
#include "plugin/i18n/detection/detection.h"

#include <gtest/gtest.h>

namespace qi::plugin::i18n::detection {
namespace {

TEST(Detection, ReadsTheLocaleOfMessagesFromTheEnvironment) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    std::string locale, language;
  } cases[] = {
      {{}, "", ""},
      {{{"LANG", "de_DE.UTF-8"}}, "de-DE", "de"},
      {{{"LANG", "fr_FR@euro"}}, "fr-FR", "fr"},
      {{{"LANG", "ja"}}, "ja", "ja"},
      {{{"LANG", "zh_TW.Big5"}}, "zh-TW", "zh"},
      {{{"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "it-IT", "it"},
      {{{"LC_ALL", "pt_BR"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "pt-BR", "pt"},
      {{{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}}, "ko-KR", "ko"},  // empty counts as unset
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "", ""},             // C names no locale
      {{{"LANG", "C.UTF-8"}}, "", ""},
      {{{"LANG", "POSIX"}}, "", ""},
  };
  // Each detector is given the case's map as its source instead of the process source.
  for (const auto& c : cases) {
    SystemLocaleDetector d(sdk::env::MapSource(c.env));
    EXPECT_EQ(d.DetectLocale(), c.locale);
    // The language is cut from the detected locale, so the C and POSIX cases must give an empty
    // language as well.
    EXPECT_EQ(d.DetectLanguage(), c.language);
  }
}

}  // namespace
}  // namespace qi::plugin::i18n::detection
