/*
 * Tests the order of the locale choice with a fake detector, the translate functions the Init
 * overload returns for German, Japanese and English catalogues, and the reading of the host's
 * configured locale from a temporary config directory, including one that cannot be read.
 */
#include "plugin/i18n/i18n.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/i18n/i18n.h"
#include "plugin/i18n/configured_locale.h"
#include "sdk/common/file_helpers/test_dir.h"

namespace qi::plugin::i18n {
namespace {

// Returns a fixed locale and language, so a case can give a system language that does not follow
// from its locale.
struct FakeDetector : detection::Detector {
  FakeDetector(std::string locale, std::string language) : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }
  std::string locale_, language_;
};

TEST(PluginI18n, ChoosesConfiguredThenSystemLocaleThenLanguage) {
  struct Case {
    std::string configured, system_locale, system_language, want;
  } cases[] = {
      {"fr_FR", "de-DE", "de", "fr_FR"},
      {"zh_Hant", "", "", "zh_Hant"},
      {"ja_JP", "ja-JP", "ja", "ja_JA"},      // no catalogue of that exact name: the system decides
      {"de_de", "", "", "en_US"},             // the configured name must match exactly
      {"zh_CN", "", "", "en_US"},
      {"", "en-GB", "en", "en_US"},
      {"", "zh-TW", "zh", "zh_Hant"},
      {"", "zh-HK", "zh", "zh_Hant"},
      {"", "zh-SG", "zh", "zh_Hans"},
      {"", "zh-Hans-CN", "zh", "zh_Hans"},    // only the first dash is read as "_"
      {"", "pt-PT", "pt", "pt_BR"},
      {"", "KO-kr", "ko", "ko_KR"},
      {"", "ja", "ja", "ja_JA"},
      {"", "es-MX", "es", "es_ES"},
      {"", "", "", "en_US"},
      {"", "xx-YY", "xx", "en_US"},
      {"", "eng", "eng", "en_US"},
      {"", "e", "e", "en_US"},
  };
  for (const auto& c : cases) {
    FakeDetector d(c.system_locale, c.system_language);
    // The streamed configured and system locale name the failing case.
    EXPECT_EQ(ChooseLocale(c.configured, d), c.want) << c.configured << " / " << c.system_locale;
  }
}

TEST(PluginI18n, TranslatesFromTheChosenCatalogueOnly) {
  auto& store = platform::i18n::DefaultStore();
  // Counted relative to before, since other tests in the process may already have loaded
  // catalogues into the shared store.
  size_t before = store.catalogues_loaded();
  FakeDetector none("", "");
  auto t = Init([] { return std::string("de_DE"); }, none);
  EXPECT_EQ(store.catalogues_loaded(), before + 1);  // one catalogue inflated

  EXPECT_EQ(t("Format output in JSON", nullptr), "Ausgabe im JSON-Format");
  EXPECT_EQ(t("FAILED", nullptr), "FEHLGESCHLAGEN");
  Values v{{"ServiceID", "crn:x"}};
  EXPECT_EQ(t("Targeting service {{.ServiceID}}...", &v), "Service crn:x wird als Ziel festgelegt...");
  EXPECT_EQ(t("Email", nullptr), "Email");  // not in the catalogue: as it is
  // An id missing from the catalogue comes back untouched, its placeholder left unfilled even
  // though values are given.
  EXPECT_EQ(t("Missing {{.Thing}}", &v), "Missing {{.Thing}}");

  // A null configured-locale function counts as none configured, so the detector's "ja-JP" picks
  // ja_JA.
  auto ja = Init(nullptr, FakeDetector("ja-JP", "ja"));
  EXPECT_EQ(ja("FAILED", nullptr), "失敗");
  EXPECT_EQ(ja("NAME:", nullptr), "名前:");
  auto en = Init([] { return std::string("en_US"); }, none);
  // The English catalogue still fills placeholders from the values.
  EXPECT_EQ(en("Targeting service {{.ServiceID}}...", &v), "Targeting service crn:x...");
}

}  // namespace
}  // namespace qi::plugin::i18n

namespace qi::plugin::i18n {
namespace {

TEST(PluginI18n, ReadsTheConfiguredLocaleAndIgnoresUnreadableConfiguration) {
  sdk::common::file_helpers::TestDir home, broken_home;
  const std::string& dir = home.path();
  ASSERT_FALSE(dir.empty());
  // The config home variable points the configuration reader at the temporary directory instead of
  // the user's own.
  auto source = sdk::env::MapSource({{"VIDIZODE_CONFIG_HOME", dir}});
  EXPECT_EQ(ConfiguredLocale(source), "");  // no file yet

  std::ofstream(dir + "/config.json") << R"({"Locale": "fr_FR"})";
  EXPECT_EQ(ConfiguredLocale(source), "fr_FR");

  const std::string& broken = broken_home.path();
  ASSERT_FALSE(broken.empty());
  ASSERT_EQ(mkdir((broken + "/config.json").c_str(), 0700), 0);  // a directory where the file belongs
  // Reading a directory where the config file belongs fails, and that failure must come back as an
  // empty locale rather than stop the run.
  EXPECT_EQ(ConfiguredLocale(sdk::env::MapSource({{"VIDIZODE_CONFIG_HOME", broken}})), "");
}

}  // namespace
}  // namespace qi::plugin::i18n
