#include "plugin/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/i18n/catalogue_testing.h"

namespace qi::plugin::resources {
namespace {

auto Entries(const std::string& name) { return platform::i18n::testing::Entries(Asset, name); }

using platform::i18n::testing::Placeholders;

TEST(PluginResources, CataloguesShareIdsInByteOrderAndKeepPlaceholders) {
  const std::vector<std::string> locales = {"de_DE", "en_US", "es_ES", "fr_FR",   "it_IT",
                                            "ja_JA", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};
  auto names = AssetNames();
  ASSERT_EQ(names.size(), locales.size());
  auto english = Entries("plugin/i18n/resources/en_US.all.json");
  ASSERT_FALSE(english.empty());
  for (size_t i = 1; i < english.size(); ++i) EXPECT_LT(english[i - 1].first, english[i].first);
  for (const auto& [id, text] : english) EXPECT_EQ(id, text);
  for (const auto& locale : locales) {
    std::string name = "plugin/i18n/resources/" + locale + ".all.json";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    auto entries = Entries(name);
    ASSERT_EQ(entries.size(), english.size()) << locale;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].first, english[i].first) << locale;
      EXPECT_FALSE(entries[i].second.empty()) << locale << ": " << entries[i].first;
      EXPECT_EQ(Placeholders(entries[i].second), Placeholders(entries[i].first)) << locale << ": " << entries[i].first;
    }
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

}  // namespace
}  // namespace qi::plugin::resources
