// Test support for the tests of translation catalogues: a catalogue's entries
// and a text's placeholders. Tests only (needs GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/i18n/i18n.h"
#include "platform/json/json.h"

namespace qi::platform::i18n::testing {

// The (id, translation) pairs of a catalogue's JSON text, in its order; every
// entry must hold exactly those two members. The asset and its look-up error
// come from the catalogue's own store.
inline std::vector<std::pair<std::string, std::string>> Entries(const std::optional<std::string>& bytes,
                                                                const std::string& name, const std::string& error) {
  EXPECT_TRUE(bytes) << name << ": " << error;
  if (!bytes) return {};
  std::string parse_error;
  auto v = json::Parse(*bytes, &parse_error);
  EXPECT_TRUE(v && v->is_array()) << name << ": " << parse_error;
  std::vector<std::pair<std::string, std::string>> out;
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->array()) {
    EXPECT_EQ(e.object().size(), 2u);
    if (e.object().size() != 2) continue;
    EXPECT_EQ(e.object()[0].first, "id");
    EXPECT_EQ(e.object()[1].first, "translation");
    out.emplace_back(e.object()[0].second.text(), e.object()[1].second.text());
  }
  return out;
}

// The entries of the catalogue of that name, looked up with find (a
// catalogue set's Asset function).
template <class Find>
std::vector<std::pair<std::string, std::string>> Entries(Find find, const std::string& name) {
  std::string error;
  auto bytes = find(name, &error);
  return Entries(bytes, name, error);
}

// Every catalogue of the table carries texts read by the build that are
// exactly its entries: each id and translation, in the catalogue's order.
inline void ExpectTextsMatchCatalogues(const std::vector<EmbeddedFile>& table) {
  ASSERT_FALSE(table.empty());
  for (const auto& file : table) {
    std::string name(file.name), error;
    auto entries = Entries(FindAsset(table, name, &error), name, error);
    auto texts = FindTexts(table, name);
    ASSERT_TRUE(texts) << name;
    std::vector<std::pair<std::string, std::string>> read;
    std::string_view rest = *texts;
    while (!rest.empty()) {
      size_t id_end = rest.find('\0');
      size_t text_end = id_end == std::string_view::npos ? id_end : rest.find('\0', id_end + 1);
      ASSERT_NE(text_end, std::string_view::npos) << name << ": texts end inside an entry";
      read.emplace_back(rest.substr(0, id_end), rest.substr(id_end + 1, text_end - id_end - 1));
      rest.remove_prefix(text_end + 1);
    }
    EXPECT_FALSE(entries.empty()) << name;
    EXPECT_EQ(read, entries) << name;
  }
}

// The "{{.Name}}" placeholders of a text.
inline std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> out;
  for (size_t open = text.find("{{."); open != std::string::npos; open = text.find("{{.", open + 1)) {
    size_t close = text.find("}}", open);
    if (close != std::string::npos) out.insert(text.substr(open, close + 2 - open));
  }
  return out;
}

}  // namespace qi::platform::i18n::testing
