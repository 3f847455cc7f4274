/*
 * Tests the translation helpers: Fill's placeholder rules, locale tags from file names, gzip
 * inflation of whole and damaged streams, a Store fed by JSON and by texts the build has read, and
 * name lookup in a table of embedded files. GzipOf and MakeCatalogue build the inputs in memory.
 * The store test runs once for each loading path, to check that both file entries alike.
 */
#include "platform/i18n/i18n.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/json/json.h"

namespace qi::platform::i18n {
namespace {

std::string GzipOf(std::string_view data) {
  z_stream zs{};
  // Compression level 9, a window of 16 + MAX_WBITS for the gzip wrapper Gunzip expects, and
  // memory level 8.
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound is the largest output the input can give, so a single Z_FINISH call completes;
  // the 32 extra bytes are a margin on top of that.
  std::string out(deflateBound(&zs, data.size()) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  // Trimmed to what deflate actually wrote.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TEST(I18n, FillReplacesPlaceholders) {
  Values v{{"Name", "web-1"}, {"Count", "3"}, {"Empty", ""}};
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain %s text", "plain %s text"},
      {"Deleting {{.Name}}...", "Deleting web-1..."},
      {"{{.Name}}{{.Name}} of {{.Count}}", "web-1web-1 of 3"},
      {"missing {{.Other}}", "missing <no value>"},
      {"empty [{{.Empty}}]", "empty []"},
      {"not a placeholder {{ .Name }} {{Name}} {{.}} {{.Name", "not a placeholder {{ .Name }} {{Name}} {{.}} {{.Name"},
      {"{{.{{.Name}}", "{{.web-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.in, v), c.out) << c.in;
}

TEST(I18n, FillNeverReadsValuesAsPlaceholders) {
  // B is in the map, yet A's value stays "{{.B}}", because filled values are not scanned again.
  EXPECT_EQ(Fill("{{.A}}", {{"A", "{{.B}}"}, {"B", "x"}}), "{{.B}}");
}

TEST(I18n, TagFromFileName) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"i18n/resources/de_DE.all.json", "de-de"},
      {"plugin/i18n/resources/zh_Hans.all.json", "zh-hans"},
      {"plugin\\i18n\\resources\\ja_JA.all.json", "ja-ja"},
      {"en_US.all.json", "en-us"},
  };
  for (const auto& c : cases) EXPECT_EQ(TagFromFileName(c.in), c.out);
}

TEST(I18n, GunzipRoundTripsAndReportsDamage) {
  std::string text(100000, 'x');
  // Every seventh byte becomes a letter, so the data is not a single repeated byte. Its 100000
  // bytes take seven passes of Gunzip's 16384-byte buffer.
  for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
  std::string gz = GzipOf(text);
  std::string error;
  auto out = Gunzip(gz, &error);
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(*out, text);

  // Half a stream ends before its trailer, so Gunzip must fail and set an error; a string that is
  // not gzip, and empty input, must fail too.
  EXPECT_FALSE(Gunzip(gz.substr(0, gz.size() / 2), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Gunzip("not gzip at all", &error));
  EXPECT_FALSE(Gunzip("", &error));
}

// A catalogue as JSON, and the same entries as the texts the build reads
// from it; a store files both alike.
struct Catalogue {
  std::string json, texts;
};

Catalogue MakeCatalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
  // json starts as "[", so a size above 1 means an entry has been written and a comma goes before
  // the next one.
  Catalogue c{"[", ""};
  for (const auto& [id, text] : entries) {
    // json::Write quotes and escapes the id and the text, so any characters survive into the JSON.
    c.json += (c.json.size() > 1 ? "," : "") + std::string(R"({"id":)") + *json::Write(json::Value::String(id)) +
              R"(,"translation":)" + *json::Write(json::Value::String(text)) + "}";
    // Each id and each text is followed by a NUL, the layout that AddTexts splits.
    c.texts += id + '\0' + text + '\0';
  }
  c.json += "]";
  return c;
}

TEST(I18n, StoreTranslatesByTagAndId) {
  const Catalogue first = MakeCatalogue({
      {"FAILED", "FEHLGESCHLAGEN"},
      {"Hello {{.Name}}", "Hallo {{.Name}}"},
      {"Blank", ""},
      {"Gone {{.X}}", "{{.Y}}"},
  });
  const Catalogue second = MakeCatalogue({{"FAILED", "FEHLER"}, {"Hello {{.Name}}", ""}});
  for (bool from_texts : {false, true}) {
    // Names the loading path in any failure below.
    SCOPED_TRACE(from_texts ? "texts" : "JSON");
    Store store;
    auto add = [&](std::string_view name, const Catalogue& c) {
      if (from_texts) {
        store.AddTexts(name, c.texts);
        return std::string();
      }
      return store.AddCatalogue(name, c.json);
    };
    ASSERT_EQ(add("i18n/resources/de_DE.all.json", first), "");
    Values v{{"Name", "Ana"}};
    EXPECT_EQ(store.Translate("de-de", "FAILED"), "FEHLGESCHLAGEN");
    EXPECT_EQ(store.Translate("de-de", "Hello {{.Name}}", &v), "Hallo Ana");
    // Without values the placeholder is still filled, with "<no value>".
    EXPECT_EQ(store.Translate("de-de", "Hello {{.Name}}"), "Hallo <no value>");
    EXPECT_EQ(store.Translate("de-de", "Blank"), "Blank");          // empty text: the id
    // Blank is filed though its text is empty, so Find sees it while Translate gives back the id.
    EXPECT_NE(store.Find("de-de", "Blank"), nullptr);
    // An id with no entry comes back as it is, placeholders untouched, since Fill runs only on
    // filed texts.
    EXPECT_EQ(store.Translate("de-de", "Missing {{.Name}}", &v), "Missing {{.Name}}");  // unfilled
    EXPECT_EQ(store.Translate("fr-fr", "FAILED"), "FAILED");
    EXPECT_TRUE(store.HasTag("de-de"));
    EXPECT_FALSE(store.HasTag("fr-fr"));

    // A later load replaces texts with its non-empty ones only.
    ASSERT_EQ(add("x/de_DE.all.json", second), "");
    EXPECT_EQ(store.Translate("de-de", "FAILED"), "FEHLER");
    // The second load's empty text for this id leaves the first load's "Hallo {{.Name}}" in place.
    EXPECT_EQ(store.Translate("de-de", "Hello {{.Name}}", &v), "Hallo Ana");
    // The same tag was loaded twice, and loads are what is counted.
    EXPECT_EQ(store.catalogues_loaded(), 2u);
  }
}

TEST(I18n, StoreRefusesMalformedCatalogues) {
  Store store;
  // Empty input and "[{" fail to parse, "{}" is not an array, "[1]" holds a non-object entry, and
  // the last entry lacks an id.
  for (const char* bad : {"", "{}", "[1]", R"([{"translation":"x"}])", "[{"}) {
    EXPECT_NE(store.AddCatalogue("de_DE.all.json", bad), "") << bad;
  }
}

TEST(I18n, FindAssetMatchesExactNamesWithSlashesOrBackslashes) {
  const std::string gz = GzipOf("[]");
  // Only the first 12 bytes are kept, so inflating fr_FR stops early with "unexpected EOF".
  const std::string broken = gz.substr(0, 12);
  std::vector<EmbeddedFile> table = {
      {"plugin/i18n/resources/de_DE.all.json", reinterpret_cast<const unsigned char*>(gz.data()), gz.size()},
      {"plugin/i18n/resources/fr_FR.all.json", reinterpret_cast<const unsigned char*>(broken.data()), broken.size()},
  };
  std::string error;
  EXPECT_EQ(FindAsset(table, "plugin/i18n/resources/de_DE.all.json", &error), "[]");
  EXPECT_EQ(FindAsset(table, "plugin\\i18n\\resources\\de_DE.all.json", &error), "[]");

  // Names match case-sensitively, so de_de does not find de_DE, and errors quote the name as it
  // was given, backslashes included.
  struct Case {
    std::string name, error;
  } failures[] = {
      {"plugin/i18n/resources/de_de.all.json", "Asset plugin/i18n/resources/de_de.all.json not found"},
      {"plugin\\i18n\\resources\\xx_XX.all.json", "Asset plugin\\i18n\\resources\\xx_XX.all.json not found"},
      {"plugin/i18n/resources/fr_FR.all.json",
       "Asset plugin/i18n/resources/fr_FR.all.json can't read by error: Read \"plugin/i18n/resources/fr_FR.all.json\": unexpected EOF"},
  };
  for (const auto& c : failures) {
    // Cleared so that each check sees only its own message.
    error.clear();
    EXPECT_FALSE(FindAsset(table, c.name, &error));
    EXPECT_EQ(error, c.error);
  }

  auto asset = LoadEmbedded(table[0], &error);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->info.name, "plugin/i18n/resources/de_DE.all.json");
  // The size is that of the inflated bytes, "[]", not of the compressed data.
  EXPECT_EQ(asset->info.size, 2);
  EXPECT_EQ(asset->info.mode, 0644u);
}

}  // namespace
}  // namespace qi::platform::i18n
