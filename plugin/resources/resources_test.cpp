#include "plugin/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/i18n/catalogue_testing.h"
#include "plugin/resources/english_only_testing.h"
#include "sdk/resources/resources.h"

namespace qi::plugin::resources {
namespace {

auto Entries(const std::string& name) { return platform::i18n::testing::Entries(Asset, name); }

using platform::i18n::testing::Placeholders;

TEST(PluginResources, CataloguesShareIdsAndTranslateTheirCounts) {
  // The number of ids each locale shows in its own language.
  const std::vector<std::pair<std::string, int>> locales = {
      {"de_DE", 319}, {"en_US", 0},  {"es_ES", 312}, {"fr_FR", 317},   {"it_IT", 393},
      {"ja_JA", 314}, {"ko_KR", 394}, {"pt_BR", 351}, {"zh_Hans", 316}, {"zh_Hant", 312},
  };
  auto names = AssetNames();
  ASSERT_EQ(names.size(), locales.size());
  auto english = Entries("plugin/i18n/resources/en_US.all.json");
  ASSERT_EQ(english.size(), 539u);
  for (size_t i = 1; i < english.size(); ++i) EXPECT_LT(english[i - 1].first, english[i].first);
  for (const auto& [locale, translated] : locales) {
    std::string name = "plugin/i18n/resources/" + locale + ".all.json";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    auto entries = Entries(name);
    ASSERT_EQ(entries.size(), english.size()) << locale;
    int differing = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].first, english[i].first) << locale;
      EXPECT_FALSE(entries[i].second.empty()) << locale << ": " << entries[i].first;
      EXPECT_EQ(Placeholders(entries[i].second), Placeholders(entries[i].first)) << locale << ": " << entries[i].first;
      if (entries[i].second != entries[i].first) ++differing;
    }
    EXPECT_EQ(differing, translated) << locale;
  }
}

TEST(PluginResources, FailedReadsAsTheSDKSaysIt) {
  // Both sets of catalogues file "FAILED" under the same locale tag (the
  // SDK names Japanese ja_JP); whichever loads last, the word is the same.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"de_DE", "de_DE"}, {"en_US", "en_US"}, {"es_ES", "es_ES"}, {"fr_FR", "fr_FR"},     {"it_IT", "it_IT"},
      {"ja_JA", "ja_JP"}, {"ko_KR", "ko_KR"}, {"pt_BR", "pt_BR"}, {"zh_Hans", "zh_Hans"}, {"zh_Hant", "zh_Hant"},
  };
  for (const auto& [plugin, sdk] : pairs) {
    auto ours = Entries("plugin/i18n/resources/" + plugin + ".all.json");
    std::string error;
    auto bytes = sdk::resources::Asset("i18n/resources/" + sdk + ".all.json", &error);
    auto theirs = platform::i18n::testing::Entries(bytes, sdk, error);
    auto failed = [](const auto& entries) {
      for (const auto& [id, text] : entries) {
        if (id == "FAILED") return text;
      }
      return std::string();
    };
    EXPECT_FALSE(failed(ours).empty()) << plugin;
    EXPECT_EQ(failed(ours), failed(theirs)) << plugin;
  }
}

TEST(PluginResources, AssetNamesAreExact) {
  std::string error;
  auto slashes = Asset("plugin/i18n/resources/de_DE.all.json", &error);
  auto backslashes = Asset("plugin\\i18n\\resources\\de_DE.all.json", &error);
  ASSERT_TRUE(slashes && backslashes);
  EXPECT_EQ(*slashes, *backslashes);
  for (std::string bad : {"plugin/i18n/resources/DE_de.all.json", "plugin/i18n/resources/ja_JP.all.json",
                          "i18n/resources/de_DE.all.json"}) {
    EXPECT_FALSE(Asset(bad, &error));
    EXPECT_EQ(error, "Asset " + bad + " not found");
  }
}

// Every text the plug-in asks T for by its literal id is an id of the
// catalogues (which all hold the same ids), whether a test reaches it or
// not. The command-line framework's own texts count too: the plug-in's
// application translates them through T. (Texts a family hands to the
// shared runners reach T through a variable; the command tests check those,
// plugin/commands/testing.)
TEST(PluginResources, EveryLiteralTextIsACatalogueId) {
  const std::filesystem::path sources = QI_SOURCE_DIR;
  auto asked = platform::i18n::testing::LiteralIdsBelow({sources / "plugin"}, {"T"});
  auto framework = platform::i18n::testing::LiteralIdsBelow({sources / "platform" / "cli"}, {"Text", "text"});
  asked.insert(asked.end(), framework.begin(), framework.end());
  platform::i18n::testing::ExpectLiteralIdsInCatalogue(asked, Entries("plugin/i18n/resources/en_US.all.json"),
                                                       testing::EnglishOnlyTexts());
  // The scan read the sources: texts of a family, of the checks and of the
  // framework are among those found.
  for (std::string id : {"List all volumes", "Unable to parse CRN.", "option needs an argument: {{.Option}}"}) {
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& a) { return a.id == id; })) << id;
  }
}

TEST(PluginResources, TextsReadByTheBuildAreTheCatalogues) {
  platform::i18n::testing::ExpectTextsMatchCatalogues(EmbeddedFiles());
}

}  // namespace
}  // namespace qi::plugin::resources
