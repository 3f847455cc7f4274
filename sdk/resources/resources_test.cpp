/*
 * Checks the embedded catalogues against each other and the sources: each locale has English's
 * sorted ids with the same placeholders, asset lookup reads backslashes but keeps letter case
 * exact, each literal id passed to SDKTranslate exists, and the texts the build read match the
 * catalogues.
 */
#include "sdk/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/i18n/catalogue_testing.h"

namespace qi::sdk::resources {
namespace {

auto Entries(const std::string& name) { return platform::i18n::testing::Entries(Asset, name); }

using platform::i18n::testing::Placeholders;

TEST(SDKResources, CataloguesShareIdsAndKeepPlaceholders) {
  // The count of entries whose text differs from its id in each locale; English has 0, since each
  // of its texts equals its id.
  const std::vector<std::pair<std::string, int>> locales = {
      {"de_DE", 16}, {"en_US", 0},  {"es_ES", 17}, {"fr_FR", 16},   {"it_IT", 16},
      {"ja_JP", 16}, {"ko_KR", 17}, {"pt_BR", 16}, {"zh_Hans", 17}, {"zh_Hant", 17},
  };
  auto names = AssetNames();
  ASSERT_EQ(names.size(), locales.size());
  auto english = Entries("i18n/resources/en_US.all.json");
  ASSERT_EQ(english.size(), 20u);
  // Ids strictly increase, so comparing by index across locales compares the same id.
  for (size_t i = 1; i < english.size(); ++i) EXPECT_LT(english[i - 1].first, english[i].first);
  for (const auto& [locale, translated] : locales) {
    std::string name = "i18n/resources/" + locale + ".all.json";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    auto entries = Entries(name);
    ASSERT_EQ(entries.size(), english.size()) << locale;
    int differing = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].first, english[i].first) << locale;
      EXPECT_EQ(Placeholders(entries[i].second), Placeholders(entries[i].first)) << locale << ": " << entries[i].first;
      EXPECT_FALSE(entries[i].second.empty());
      if (entries[i].second != entries[i].first) ++differing;
    }
    EXPECT_EQ(differing, translated) << locale;
  }
}

TEST(SDKResources, AssetReadsBackslashesAndRefusesOtherNames) {
  std::string error;
  // Backslashes read as slashes, but de_de is not found, and the error names the name asked for.
  EXPECT_TRUE(Asset("i18n\\resources\\de_DE.all.json", &error));
  EXPECT_FALSE(Asset("i18n/resources/de_de.all.json", &error));
  EXPECT_EQ(error, "Asset i18n/resources/de_de.all.json not found");
}

// Every text the SDK asks SDKTranslate for by its literal id is an id of its
// catalogues, whether a test reaches it or not.
TEST(SDKResources, EveryLiteralTextIsACatalogueId) {
  const std::filesystem::path sources = QI_SOURCE_DIR;
  auto asked = platform::i18n::testing::LiteralIdsBelow({sources / "sdk"}, {"SDKTranslate"});
  platform::i18n::testing::ExpectLiteralIdsInCatalogue(asked, Entries("i18n/resources/en_US.all.json"));
  // Requires at least one known id to be found, so an empty scan cannot pass.
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& a) { return a.id == "FAILED"; }));
}

TEST(SDKResources, TextsReadByTheBuildAreTheCatalogues) {
  platform::i18n::testing::ExpectTextsMatchCatalogues(EmbeddedFiles());
}

}  // namespace
}  // namespace qi::sdk::resources
