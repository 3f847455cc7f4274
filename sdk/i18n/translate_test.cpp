/*
 * Checks the SDK's translate functions: which catalogue ChooseLocale picks for lists of locale
 * texts, that SDKTranslate follows each UseLocale call, and the map of catalogue files. UseLocale
 * changes state for the whole process, so FollowsTheChosenLocale expects English at its start and
 * ends by going back to English.
 */
#include "sdk/i18n/translate.h"

#include <gtest/gtest.h>

#include "platform/i18n/i18n.h"

namespace qi::sdk::i18n {
namespace {

// Sources are tried in order and the first one that names a catalogue wins, so {"", "xx", "it_IT"}
// passes two texts by and gives "it-it"; one text may also hold a list, as "xx_YY,es_ES" shows.
TEST(SDKTranslate, ChoosesCatalogueFromLocaleTexts) {
  struct Case {
    std::vector<std::string> sources;
    std::string want;
  } cases[] = {
      {{}, ""},
      {{""}, ""},
      {{"en_US"}, ""},
      {{"en_US", "de_DE"}, ""},       // English stops the search
      {{"de_DE"}, "de-de"},
      {{"fr_FR.UTF-8"}, "fr-fr"},
      {{"ja_JA"}, "ja-jp"},           // the plug-in's Japanese name finds the SDK's
      {{"zh_TW"}, "zh-hant"},
      {{"zh_HK"}, "zh-hant"},
      {{"zh_CN"}, "zh-hans"},
      {{"zh_SG"}, "zh-hans"},
      {{"zh-Hant-TW"}, "zh-hant"},
      {{"zh"}, "zh-hans"},
      {{"pt_PT"}, "pt-br"},
      {{"en_GB"}, "en-us"},
      {{"ko-KR"}, "ko-kr"},
      {{"xx_YY"}, ""},
      {{"e"}, ""},                    // no such language: no tag, so no prefix match
      {{"", "xx", "it_IT"}, "it-it"},
      {{"xx_YY,es_ES"}, "es-es"},
  };
  for (const auto& c : cases) {
    std::string joined;
    // Brackets keep empty sources visible in a failure message: {"", "xx"} prints "[][xx]".
    for (const auto& s : c.sources) joined += "[" + s + "]";
    EXPECT_EQ(ChooseLocale(c.sources), c.want) << joined;
  }
}

TEST(SDKTranslate, FollowsTheChosenLocale) {
  EXPECT_EQ(SDKTranslate("FAILED"), "FAILED");
  EXPECT_EQ(SDKTranslate("Please enter a number between 1 to {{.Count}}.", {{"Count", "3"}}),
            "Please enter a number between 1 to 3.");

  UseLocale("de_DE");
  EXPECT_EQ(SDKTranslate("FAILED"), "FEHLGESCHLAGEN");
  EXPECT_EQ(SDKTranslate("Please enter a number between 1 to {{.Count}}.", {{"Count", "3"}}),
            "Geben Sie eine Zahl zwischen 1 und 3 ein.");
  EXPECT_EQ(SDKTranslate("REQUEST:"), "REQUEST:");                            // kept English
  // An id that is missing from the catalogue comes back as the id itself, with its placeholders
  // left unfilled.
  EXPECT_EQ(SDKTranslate("Not in any {{.Catalogue}}", {{"Catalogue", "x"}}), "Not in any {{.Catalogue}}");

  UseLocale("ja_JA");
  EXPECT_EQ(SDKTranslate("FAILED"), "失敗");
  UseLocale("zh_TW");
  EXPECT_EQ(SDKTranslate("FAILED"), "失敗");
  UseLocale("zh_CN");
  EXPECT_EQ(SDKTranslate("FAILED"), "失败");

  UseLocale("");
  EXPECT_EQ(SDKTranslate("FAILED"), "FAILED");
}

TEST(SDKTranslate, SupportedLocalesMapsNormalisedNamesToFiles) {
  auto locales = SupportedLocales();
  EXPECT_EQ(locales.size(), 10u);
  EXPECT_EQ(locales["de-de"], "i18n/resources/de_DE.all.json");
  EXPECT_EQ(locales["zh-hans"], "i18n/resources/zh_Hans.all.json");
  EXPECT_EQ(locales["ja-jp"], "i18n/resources/ja_JP.all.json");
}

}  // namespace
}  // namespace qi::sdk::i18n
