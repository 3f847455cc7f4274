/*
 * Implements the translation store and its helpers: placeholder filling, gzip inflation, locale
 * tags taken from file names, and lookups in a table of embedded files. Catalogues enter a Store
 * either as JSON through AddCatalogue or as NUL-separated id and translation pairs through
 * AddTexts. Both pass each pair through File into the map for the file's tag, and Translate reads
 * it back through Find and then Fill. Embedded files are matched by name with backslashes read as
 * slashes, then inflated by Gunzip through InflateAsset and LoadEmbedded, each layer wrapping the
 * error text of the layer below.
 */
#include "platform/i18n/i18n.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

#include "platform/ascii/ascii.h"
#include "platform/fmt/fmt.h"
#include "platform/json/json.h"

namespace qi::platform::i18n {

namespace {

// Placeholder names are ASCII letters, digits and underscores; the cast to unsigned char keeps
// isalnum defined for bytes above 0x7F.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string Fill(std::string_view text, const Values& values) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Text from i up to a placeholder is copied only once a whole placeholder is found, or at the
    // end of the text, so a rejected "{{." stays part of the copied span.
    size_t open = text.find("{{.", i);
    if (open == std::string_view::npos) break;
    size_t name_start = open + 3;
    size_t name_end = name_start;
    while (name_end < text.size() && IsNameChar(text[name_end])) ++name_end;
    // A name must be non-empty and closed at once by "}}". In "{{.{{.Name}}" the first "{{." has
    // no name, so it is copied as it stands and the scan restarts at the second one, giving
    // "{{.web-1".
    if (name_end == name_start || text.substr(name_end, 2) != "}}") {
      // Not a placeholder: keep "{{." and go on after it.
      out.append(text.substr(i, name_start - i));
      i = name_start;
      continue;
    }
    out.append(text.substr(i, open - i));
    auto it = values.find(std::string(text.substr(name_start, name_end - name_start)));
    // A value is appended as plain text and the scan resumes after the closing braces, so a value
    // that itself contains "{{.X}}" is never filled in turn.
    out += it == values.end() ? std::string_view("<no value>") : std::string_view(it->second);
    i = name_end + 2;
  }
  // Whatever follows the last placeholder, or the whole text when there is none, is copied here.
  out.append(text.substr(i));
  return out;
}

std::optional<std::string> Gunzip(std::string_view compressed, std::string* error) {
  z_stream zs{};
  // 16 + MAX_WBITS: a gzip header and trailer around the deflate stream.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
    *error = "cannot start inflating";
    return std::nullopt;
  }
  std::string out;
  // zlib's next_in is not const; inflate reads through it without writing.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  zs.avail_in = static_cast<uInt>(compressed.size());
  char buffer[16384];
  int rc = Z_OK;
  // Each pass inflates into the 16384-byte buffer and appends what it produced. inflate returns
  // Z_OK while more remains, Z_STREAM_END once the gzip trailer has been read, and an error code
  // otherwise; any value but Z_OK ends the loop.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - zs.avail_out);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended early
  }
  // Only a reached stream end counts as success. When zlib gives no message, as for input that
  // stops early or is empty, the reason is "unexpected EOF".
  std::string reason = rc == Z_STREAM_END ? "" : (zs.msg ? zs.msg : "unexpected EOF");
  // The reason is taken before inflateEnd, so the stream is released on success and on failure
  // alike.
  inflateEnd(&zs);
  if (!reason.empty()) {
    *error = reason;
    return std::nullopt;
  }
  return out;
}

std::string TagFromFileName(std::string_view file_name) {
  // Both separators are accepted, so a backslash path and its slash form give the same tag.
  // Everything from the first "." on is dropped, so "de_DE.all.json" becomes "de_DE" and then
  // "de-de". A name with no "." is kept whole.
  size_t slash = file_name.find_last_of("/\\");
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  file_name = file_name.substr(0, file_name.find('.'));
  std::string tag;
  tag.reserve(file_name.size());
  for (char c : file_name) {
    tag += c == '_' ? '-' : ascii::Lower(c);
  }
  return tag;
}

std::string Store::AddCatalogue(std::string_view file_name, std::string_view json) {
  std::string error;
  auto value = json::Parse(json, &error);
  // json::Parse may fail without setting an error, hence the fallback message.
  if (!value) return error.empty() ? "invalid JSON" : error;
  if (!value->is_array()) return "a catalogue must be a JSON array";
  // The tag's map is created on first use, so HasTag is true even for an empty array. Entries
  // filed before a bad entry stay filed when the function returns its error.
  Texts& texts = tags_[TagFromFileName(file_name)];
  for (const auto& entry : value->array()) {
    // find tries the exact key first and then a case-insensitive match, so a key spelled "ID" also
    // serves as the id.
    const json::Value* id = entry.is_object() ? entry.find("id") : nullptr;
    if (id == nullptr || !id->is_string()) return "a catalogue entry lacks its id";
    const json::Value* translation = entry.find("translation");
    std::string_view text;
    if (translation != nullptr && translation->is_string()) text = translation->text();
    // The maps hold views, so the id and the text are copied into parsed_, a deque whose elements
    // stay in place as it grows. A missing, non-string or empty translation is not copied, since
    // File only needs to see that it is empty.
    File(texts, parsed_.emplace_back(id->text()), text.empty() ? text : parsed_.emplace_back(text));
  }
  // Counted once per call, so the same file loaded twice counts as two loads.
  ++loads_;
  return "";
}

void Store::AddTexts(std::string_view file_name, std::string_view texts) {
  Texts& filed = tags_[TagFromFileName(file_name)];
  // Each pair ends in two NULs, so half the NUL count is the number of entries to reserve.
  filed.reserve(filed.size() + static_cast<size_t>(std::count(texts.begin(), texts.end(), '\0')) / 2);
  // next returns the text up to the next NUL and drops that text and its NUL from texts. With no
  // NUL left it returns the rest and empties texts, so a trailing id without a translation pairs
  // with an empty one.
  auto next = [&texts] {
    size_t end = texts.find('\0');
    std::string_view text = texts.substr(0, end);
    texts.remove_prefix(end == std::string_view::npos ? texts.size() : end + 1);
    return text;
  };
  while (!texts.empty()) {
    std::string_view id = next();
    // The id is read in its own statement first because the order in which call arguments are
    // evaluated is unspecified, and it must be taken before its translation.
    File(filed, id, next());
  }
  ++loads_;
}

// An empty translation files the id without replacing a text it has.
void Store::File(Texts& texts, std::string_view id, std::string_view translation) {
  // try_emplace leaves an existing text alone and otherwise files the id with an empty view, which
  // Translate turns back into the id.
  if (translation.empty()) {
    texts.try_emplace(id);
    return;
  }
  texts.insert_or_assign(id, translation);
}

const std::string_view* Store::Find(std::string_view tag, std::string_view id) const {
  auto t = tags_.find(tag);
  if (t == tags_.end()) return nullptr;
  auto it = t->second.find(id);
  if (it == t->second.end()) return nullptr;
  // The pointer is into the map's node, which stays where it is when later loads insert and
  // rehash.
  return &it->second;
}

std::string Store::Translate(std::string_view tag, std::string_view id, const Values* values) const {
  const std::string_view* text = Find(tag, id);
  if (text == nullptr) return std::string(id);
  // With no values, every placeholder becomes "<no value>".
  std::string out = values ? Fill(*text, *values) : Fill(*text, {});
  // An id filed with an empty text ends up here and comes back unchanged.
  if (out.empty()) return std::string(id);
  return out;
}

bool Store::HasTag(std::string_view tag) const { return tags_.find(tag) != tags_.end(); }

Store& DefaultStore() {
  // Built on the first call and shared by every caller after that.
  static Store store;
  return store;
}

std::optional<std::string> InflateAsset(std::string_view compressed, std::string_view name, std::string* error) {
  std::string reason;
  auto bytes = Gunzip(compressed, &reason);
  // %q quotes the name, so the message reads Read "name": reason.
  if (!bytes) *error = fmt::Format("Read %q: %v", name, reason);
  return bytes;
}

std::optional<Asset> LoadEmbedded(const EmbeddedFile& file, std::string* error) {
  // The unsigned bytes are viewed as chars for Gunzip, without copying them.
  auto bytes = InflateAsset(std::string_view(reinterpret_cast<const char*>(file.data), file.size), file.name, error);
  if (!bytes) return std::nullopt;
  Asset asset;
  asset.info.name = std::string(file.name);
  asset.info.size = static_cast<int64_t>(bytes->size());
  asset.info.mod_time = 1577836800;  // 2020-01-01T00:00:00Z
  asset.bytes = std::move(*bytes);
  return asset;
}

namespace {

const EmbeddedFile* FindFile(const std::vector<EmbeddedFile>& table, std::string_view name) {
  // Only the requested name is rewritten, so names in the table must already use "/". Otherwise
  // the comparison is exact and case-sensitive.
  std::string canonical(name);
  for (char& c : canonical) {
    if (c == '\\') c = '/';
  }
  // The first entry with that name wins.
  for (const auto& file : table) {
    if (file.name == canonical) return &file;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string_view> FindTexts(const std::vector<EmbeddedFile>& table, std::string_view name) {
  const EmbeddedFile* file = FindFile(table, name);
  // nullopt both when no file matches and when the file carries no texts read by the build.
  if (file == nullptr || file->texts == nullptr) return std::nullopt;
  return std::string_view(file->texts, file->texts_size);
}

std::vector<std::string> AssetNames(const std::vector<EmbeddedFile>& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const auto& f : table) names.emplace_back(f.name);
  return names;
}

std::optional<std::string> FindAsset(const std::vector<EmbeddedFile>& table, std::string_view name, std::string* error) {
  const EmbeddedFile* file = FindFile(table, name);
  if (file == nullptr) {
    *error = fmt::Format("Asset %s not found", name);
    return std::nullopt;
  }
  std::string reason;
  auto asset = LoadEmbedded(*file, &reason);
  if (!asset) {
    *error = fmt::Format("Asset %s can't read by error: %v", name, reason);
    return std::nullopt;
  }
  return std::move(asset->bytes);
}

}  // namespace qi::platform::i18n
