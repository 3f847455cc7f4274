// Message translation: the process-wide store of translated texts, keyed by
// locale tag and message id, the "{{.Name}}" placeholder filler, and the
// inflation of gzip-compressed catalogues embedded in the executable.
//
// A catalogue is a JSON array of {"id": ..., "translation": ...} objects. Its
// locale tag comes from its file name: the last path element up to its first
// ".", lower-cased, with "_" read as "-" ("i18n/resources/zh_Hans.all.json"
// is "zh-hans").
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qi::platform::i18n {

using Values = std::map<std::string, std::string>;

// Fills each "{{.Name}}" placeholder with values[Name], or "<no value>" when
// the map lacks Name. Anything else, including malformed placeholders, is
// kept as it stands.
std::string Fill(std::string_view text, const Values& values);

// Inflates a gzip stream read to its end. On failure returns nullopt and the
// reason in *error.
std::optional<std::string> Gunzip(std::string_view compressed, std::string* error);

// The locale tag of a catalogue file name.
std::string TagFromFileName(std::string_view file_name);

class Store {
 public:
  // The maps view texts the store owns: a copy would view the original's.
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Parses the catalogue and files its texts under the file name's tag; a
  // text loaded again for the same tag and id replaces the earlier one when
  // it is not empty. Returns the parse error, or "" on success.
  std::string AddCatalogue(std::string_view file_name, std::string_view json);

  // Files the texts of a catalogue that the build has read already
  // (embed_texts.cmake: each id and then its translation, each followed by a
  // NUL byte) just as AddCatalogue files the catalogue itself. The store
  // keeps views into texts, which must outlive it (texts embedded in the
  // program do).
  void AddTexts(std::string_view file_name, std::string_view texts);

  // The text filed for the tag and id, or nullptr.
  const std::string_view* Find(std::string_view tag, std::string_view id) const;

  // The text to show: the id unchanged when the store has no text for it;
  // otherwise the text with its placeholders filled from values (when given),
  // and the id when that comes out empty.
  std::string Translate(std::string_view tag, std::string_view id, const Values* values = nullptr) const;

  // Whether any catalogue has been filed under the tag.
  bool HasTag(std::string_view tag) const;

  // Number of catalogues added so far (loads are counted, not tags).
  size_t catalogues_loaded() const { return loads_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Texts = std::unordered_map<std::string_view, std::string_view>;
  static void File(Texts& texts, std::string_view id, std::string_view translation);
  std::unordered_map<std::string, Texts, Hash, std::equal_to<>> tags_;
  // The ids and texts of catalogues parsed at run time, which the maps view.
  std::deque<std::string> parsed_;
  size_t loads_ = 0;
};

// The process's one store, shared by the SDK's and the plug-in's catalogues.
Store& DefaultStore();

// A file embedded gzip-compressed at build time (see embed.cmake), and for a
// catalogue its texts as the build read them (qi_embed_texts).
struct EmbeddedFile {
  std::string_view name;  // e.g. "i18n/resources/de_DE.all.json"
  const unsigned char* data;
  size_t size;
  const char* texts = nullptr;
  size_t texts_size = 0;
};

// What a loader gives besides the bytes; nothing in the program reads it.
struct AssetFileInfo {
  std::string name;
  int64_t size = 0;
  uint32_t mode = 0644;
  int64_t mod_time = 0;  // seconds since 1970; one fixed time for every file
  bool is_dir = false;
};

struct Asset {
  std::string bytes;
  AssetFileInfo info;
};

// Inflates an embedded file. A failure gives the error "Read %q: %v" with
// the file name and the reason.
std::optional<std::string> InflateAsset(std::string_view compressed, std::string_view name, std::string* error);

// Inflates the file and fills in its information.
std::optional<Asset> LoadEmbedded(const EmbeddedFile& file, std::string* error);

// The inflated bytes of the table's file of that name, with every "\" read
// as "/" and the name otherwise matched exactly. Errors: "Asset %s not found"
// and "Asset %s can't read by error: %v", with the name as given.
std::optional<std::string> FindAsset(const std::vector<EmbeddedFile>& table, std::string_view name, std::string* error);

// The texts of the table's catalogue of that name (matched as FindAsset
// matches it), ready for Store::AddTexts; nullopt when the table has no such
// file or no texts were read from it.
std::optional<std::string_view> FindTexts(const std::vector<EmbeddedFile>& table, std::string_view name);

// The names of the table's files, in its order.
std::vector<std::string> AssetNames(const std::vector<EmbeddedFile>& table);

}  // namespace qi::platform::i18n
