// Test support for the tests of translation catalogues: a catalogue's entries,
// a text's placeholders and the ids the sources ask a translate function for.
// Tests only (needs GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ascii/ascii.h"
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

// A literal id of the sources: the text of a string literal that is the
// first argument of a call of a translate function, and where it stands
// ("file:line").
struct LiteralId {
  std::string id;
  std::string where;
};

namespace literal_ids_internal {

struct Token {
  enum Kind { Name, Literal, Other } kind;
  std::string text;     // the name, the literal's bytes, or the character
  bool narrow = true;   // a literal of plain or u8 characters
  int line = 0;
};

inline bool NameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool NamePart(char c) { return NameStart(c) || (c >= '0' && c <= '9'); }

// The tokens of a C++ source as far as literal ids need them: names, string
// literals (adjacent ones joined into one, escapes read, raw strings as they
// stand) and every other character on its own; comments, character literals
// and numbers (with their digit separators) passed over; a backslash at the
// end of a line joins it to the next.
inline std::vector<Token> Tokens(std::string_view src) {
  std::vector<Token> out;
  size_t i = 0;
  int line = 1;
  auto at = [&](size_t k) { return k < src.size() ? src[k] : '\0'; };
  auto splice = [&]() {  // skips line joins at i
    while (at(i) == '\\' && (at(i + 1) == '\n' || (at(i + 1) == '\r' && at(i + 2) == '\n'))) {
      i += at(i + 1) == '\n' ? 2 : 3;
      ++line;
    }
  };
  // A quoted literal from the opening quote at i, its escapes read.
  auto quoted = [&](char quote) {
    std::string text;
    ++i;
    while (i < src.size()) {
      splice();
      char c = at(i);
      if (c == quote) {
        ++i;
        break;
      }
      if (c == '\n') break;  // unterminated: the compiler would refuse it
      if (c != '\\') {
        text += c;
        ++i;
        continue;
      }
      ++i;
      splice();
      char e = at(i++);
      switch (e) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case 'a': text += '\a'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'v': text += '\v'; break;
        case 'x': {
          uint32_t v = 0;
          while (ascii::HexValue(at(i)) >= 0) v = v * 16 + static_cast<uint32_t>(ascii::HexValue(src[i++]));
          text += static_cast<char>(v & 0xFF);
          break;
        }
        case 'u':
        case 'U': {
          uint32_t v = 0;
          for (int n = e == 'u' ? 4 : 8; n > 0 && ascii::HexValue(at(i)) >= 0; --n) {
            v = v * 16 + static_cast<uint32_t>(ascii::HexValue(src[i++]));
          }
          json::AppendUTF8(text, v);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            uint32_t v = static_cast<uint32_t>(e - '0');
            for (int n = 0; n < 2 && at(i) >= '0' && at(i) <= '7'; ++n) v = v * 8 + static_cast<uint32_t>(src[i++] - '0');
            text += static_cast<char>(v & 0xFF);
          } else {
            text += e;  // \" \' \\ \?
          }
      }
    }
    return text;
  };
  while (i < src.size()) {
    splice();
    if (i >= src.size()) break;
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == '/' && at(i + 1) == '/') {
      while (i < src.size() && src[i] != '\n') {
        ++i;
        splice();
      }
      continue;
    }
    if (c == '/' && at(i + 1) == '*') {
      size_t end = src.find("*/", i + 2);
      end = end == std::string_view::npos ? src.size() : end + 2;
      line += static_cast<int>(std::count(src.begin() + static_cast<std::ptrdiff_t>(i),
                                          src.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
      i = end;
      continue;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && at(i + 1) >= '0' && at(i + 1) <= '9')) {
      // A number: digits, letters, dots, exponent signs, digit separators.
      ++i;
      while (i < src.size()) {
        char d = src[i];
        if ((d == '+' || d == '-') && (src[i - 1] == 'e' || src[i - 1] == 'E' || src[i - 1] == 'p' || src[i - 1] == 'P')) {
          ++i;
        } else if (NamePart(d) || d == '.' || (d == '\'' && NamePart(at(i + 1)))) {
          ++i;
        } else {
          break;
        }
      }
      continue;
    }
    if (NameStart(c)) {
      size_t start = i;
      while (NamePart(at(i))) ++i;
      std::string name(src.substr(start, i - start));
      const bool raw = !name.empty() && name.back() == 'R';
      std::string prefix = raw ? name.substr(0, name.size() - 1) : name;
      const bool encoding = prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
      if (encoding && at(i) == '"' && raw) {
        // R"delimiter( ... )delimiter"
        size_t open = src.find('(', i + 1);
        std::string close = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
        size_t end = src.find(close, open);
        if (open == std::string_view::npos || end == std::string_view::npos) break;
        Token t{Token::Literal, std::string(src.substr(open + 1, end - open - 1)), prefix.empty() || prefix == "u8", line};
        line += static_cast<int>(std::count(t.text.begin(), t.text.end(), '\n'));
        i = end + close.size();
        while (NamePart(at(i))) ++i;  // a literal's suffix
        out.push_back(std::move(t));
      } else if (encoding && !raw && !prefix.empty() && (at(i) == '"' || at(i) == '\'')) {
        char quote = at(i);
        Token t{Token::Literal, quoted(quote), prefix == "u8", line};
        while (NamePart(at(i))) ++i;
        if (quote == '"') out.push_back(std::move(t));
      } else {
        out.push_back(Token{Token::Name, std::move(name), true, line});
      }
      continue;
    }
    if (c == '"') {
      Token t{Token::Literal, quoted('"'), true, line};
      while (NamePart(at(i))) ++i;
      out.push_back(std::move(t));
      continue;
    }
    if (c == '\'') {
      quoted('\'');
      continue;
    }
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') out.push_back(Token{Token::Other, std::string(1, c), true, line});
    ++i;
  }
  // Adjacent literals are one literal.
  std::vector<Token> joined;
  for (auto& t : out) {
    if (t.kind == Token::Literal && !joined.empty() && joined.back().kind == Token::Literal) {
      joined.back().text += t.text;
      joined.back().narrow = joined.back().narrow && t.narrow;
    } else {
      joined.push_back(std::move(t));
    }
  }
  return joined;
}

}  // namespace literal_ids_internal

// The literal ids of one C++ source (where: its name): each narrow string
// literal that is the whole first argument of a call of one of the functions
// named ("T(\"...\")", "T(\"...\", values)", "i18n::T(\"...\")",
// "app.Text(\"...\")"), as the compiler reads it.
inline std::vector<LiteralId> LiteralIds(std::string_view source, const std::set<std::string>& functions,
                                         const std::string& where = "") {
  using literal_ids_internal::Token;
  std::vector<Token> tokens = literal_ids_internal::Tokens(source);
  std::vector<LiteralId> out;
  for (size_t k = 0; k + 3 < tokens.size(); ++k) {
    const Token& name = tokens[k];
    if (name.kind != Token::Name || !functions.count(name.text)) continue;
    if (tokens[k + 1].kind != Token::Other || tokens[k + 1].text != "(") continue;
    const Token& literal = tokens[k + 2];
    const Token& after = tokens[k + 3];
    if (literal.kind != Token::Literal || !literal.narrow) continue;
    if (after.kind != Token::Other || (after.text != "," && after.text != ")")) continue;
    out.push_back(LiteralId{literal.text, where + ":" + std::to_string(literal.line)});
  }
  return out;
}

// The literal ids of the C++ files (.cpp, .h) below each folder, leaving out
// the tests (*_test.cpp), in file order.
inline std::vector<LiteralId> LiteralIdsBelow(const std::vector<std::filesystem::path>& folders,
                                              const std::set<std::string>& functions) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : folders) {
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const auto& path = entry.path();
      const std::string name = path.filename().string();
      const bool source = path.extension() == ".cpp" || path.extension() == ".h";
      if (entry.is_regular_file() && source && !name.ends_with("_test.cpp")) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<LiteralId> out;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << file;
    auto ids = LiteralIds(text.str(), functions, file.string());
    out.insert(out.end(), ids.begin(), ids.end());
  }
  return out;
}

// Every literal id is an id of the catalogue's entries (a text missing from
// the catalogues stays English in every language), except those known to be
// in none: each of them must still be asked for and still be in none, so
// that the list stays true.
inline void ExpectLiteralIdsInCatalogue(const std::vector<LiteralId>& asked,
                                        const std::vector<std::pair<std::string, std::string>>& entries,
                                        const std::set<std::string>& in_no_catalogue = {}) {
  std::set<std::string> ids;
  for (const auto& [id, text] : entries) ids.insert(id);
  std::set<std::string> known_seen;
  for (const auto& [id, where] : asked) {
    if (in_no_catalogue.count(id)) {
      known_seen.insert(id);
      continue;
    }
    EXPECT_TRUE(ids.count(id)) << where << ": the text " << ::testing::PrintToString(id)
                               << " is asked for but is no id of the catalogues";
  }
  for (const auto& id : in_no_catalogue) {
    EXPECT_TRUE(known_seen.count(id)) << ::testing::PrintToString(id) << " is no longer asked for";
    EXPECT_FALSE(ids.count(id)) << ::testing::PrintToString(id) << " is in the catalogues now";
  }
}

}  // namespace qi::platform::i18n::testing
