/*
 * The non-template half of the record engine, which the templates in model.h call. It builds
 * validation failures and their messages, and renders a failure list as text. It reads date-times
 * by trying fixed layouts in turn, writes free-form JSON values with object members sorted, and
 * finds a record member for a key while reading. It also holds small helpers for the verbose and
 * binary forms.
 */
#include "platform/model/model.h"

#include <algorithm>

namespace qi::platform::model {

namespace time = qi::platform::time;
namespace fmt = qi::platform::fmt;

// ---------------------------------------------------------------------------
// Validation failures

namespace {

// Joins the values with single spaces inside brackets: {"a", "b"} gives "[a b]", and no values
// give "[]".
std::string BracketList(std::span<const std::string_view> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ' ';
    out += values[i];
  }
  out += ']';
  return out;
}

}  // namespace

// The name is put in front of the message exactly as given, with no separator added; in, value and
// code stay as they were.
void ValidationFailure::GiveName(std::string_view n) {
  name = std::string(n);
  message.insert(0, n);
}

std::unique_ptr<ValidationFailure> ValidationFailure::Required(std::string_view name, std::string_view in) {
  auto f = std::make_unique<ValidationFailure>();
  f->name = std::string(name);
  f->in = std::string(in);
  f->code = kRequiredCode;
  // An empty in leaves out the "in" phrase: Required("href", "body") gives "href in body is
  // required", Required("href", "") gives "href is required".
  f->message = in.empty() ? fmt::Format("%s is required", name) : fmt::Format("%s in %s is required", name, in);
  return f;
}

std::unique_ptr<ValidationFailure> ValidationFailure::Enum(std::string_view name, std::string_view in,
                                                           std::string_view value,
                                                           std::span<const std::string_view> allowed) {
  auto f = std::make_unique<ValidationFailure>();
  f->name = std::string(name);
  f->in = std::string(in);
  f->value = std::string(value);
  for (auto a : allowed) f->values.emplace_back(a);
  f->code = kEnumCode;
  // The message lists the allowed values, not the value tested: allowed {"a", "b"} gives "...
  // should be one of [a b]".
  std::string list = BracketList(allowed);
  f->message = in.empty() ? fmt::Format("%s should be one of %s", name, list)
                          : fmt::Format("%s in %s should be one of %s", name, in, list);
  return f;
}

std::unique_ptr<ValidationFailure> ValidationFailure::Format(std::string_view name, std::string_view in,
                                                             std::string_view format, std::string_view value) {
  auto f = std::make_unique<ValidationFailure>();
  f->name = std::string(name);
  f->in = std::string(in);
  f->value = std::string(value);
  f->code = kFormatCode;
  f->message = in.empty() ? fmt::Format("%s must be of type %s: %q", name, format, value)
                          : fmt::Format("%s in %s must be of type %s: %q", name, in, format, value);
  return f;
}

// Name and in stay empty, so Named in model.h can still put a member's name in front of this
// message.
std::unique_ptr<ValidationFailure> ValidationFailure::InvalidTypeName(std::string_view format) {
  auto f = std::make_unique<ValidationFailure>();
  f->code = kFormatCode;
  f->message = fmt::Format("%s is an invalid type name", format);
  return f;
}

// With no entries the text is the bare kMessage; otherwise a colon follows and each entry's text
// goes on its own line, e.g. "validation failure list:\nhref in body is required".
std::string ValidationFailureList::Text() const {
  std::string out(kMessage);
  if (entries.empty()) return out;
  out += ':';
  for (const auto& e : entries) {
    out += '\n';
    out += e->Text();
  }
  return out;
}

// ---------------------------------------------------------------------------
// Date-times

std::optional<DateTime> ParseDateTime(std::string_view text, std::string* error) {
  // An empty text is not a failure: it reads as the Unix epoch.
  if (text.empty()) return time::FromUnix(0);
  using Zone = time::Layout::Zone;
  static const time::Layout kForms[] = {
      // seconds, exactly six fraction digits, zone
      {.seconds = true, .min_fraction = 6, .max_fraction = 6, .fraction_required = true, .zone = Zone::Required},
      // seconds, exactly three fraction digits, zone
      {.seconds = true, .min_fraction = 3, .max_fraction = 3, .fraction_required = true, .zone = Zone::Required},
      // seconds, any fraction, zone
      {.seconds = true, .min_fraction = 1, .max_fraction = -1, .fraction_required = false, .zone = Zone::Required},
      // seconds, up to nine fraction digits, zone
      {.seconds = true, .min_fraction = 1, .max_fraction = 9, .fraction_required = false, .zone = Zone::Required},
      // seconds, any fraction, no zone
      {.seconds = true, .min_fraction = 1, .max_fraction = -1, .fraction_required = false, .zone = Zone::Absent},
      // minutes and "Z"
      {.seconds = false, .min_fraction = 0, .max_fraction = 0, .fraction_required = false, .zone = Zone::ZOnly},
      // minutes, no zone
      {.seconds = false, .min_fraction = 0, .max_fraction = 0, .fraction_required = false, .zone = Zone::Absent},
  };
  // The forms are tried in order and the first that reads the text wins. Only the last attempt
  // gets the error pointer, so a failed read reports why the final form refused the text, and
  // earlier attempts never write it.
  for (size_t i = 0; i < std::size(kForms); ++i) {
    bool last = i + 1 == std::size(kForms);
    if (auto t = time::Parse(text, kForms[i], last ? error : nullptr)) return t;
  }
  return std::nullopt;
}

std::string FormatDateTime(const DateTime& t) { return time::FormatMillis(t); }

// ---------------------------------------------------------------------------
// Writing

void WriteDateTime(json::Writer& w, const DateTime& t) { w.String(time::FormatMillis(t)); }

void WriteObject(json::Writer& w, const Object& v) {
  switch (v.kind()) {
    case json::Kind::Null:
      w.Null();
      return;
    case json::Kind::Bool:
      w.Bool(v.as_bool());
      return;
    case json::Kind::Number:
      w.NumberText(v.text());
      return;
    case json::Kind::String:
      w.String(v.text());
      return;
    case json::Kind::Array:
      w.BeginArray();
      for (const auto& e : v.array()) WriteObject(w, e);
      w.EndArray();
      return;
    case json::Kind::Object: {
      // Byte order of the names; of a repeated name the last member counts.
      const auto& members = v.object();
      // Indices are sorted rather than members, and stable_sort keeps equal names in the order
      // they were read. The skip below then writes only the last of each run: {"b":1,"a":2,"b":3}
      // is written as {"a":2,"b":3}.
      std::vector<size_t> order(members.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(),
                       [&](size_t a, size_t b) { return members[a].first < members[b].first; });
      w.BeginObject();
      for (size_t i = 0; i < order.size(); ++i) {
        if (i + 1 < order.size() && members[order[i + 1]].first == members[order[i]].first) continue;
        w.Key(members[order[i]].first);
        WriteObject(w, members[order[i]].second);
      }
      w.EndObject();
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Reading

namespace detail {

// The exact search is circular, starting at hint. With n = 3 and hint = 2 it checks 2, 0, 1, and a
// match at 1 sets hint to 2. The case-blind fallback leaves hint unchanged. An unknown key gets a
// null target with kSkipOps, so its value is passed over.
Slot FindField(void* record, std::span<const FieldEntry> fields, std::string_view key, size_t& hint) {
  const size_t n = fields.size();
  // Answers usually list the keys in declaration order: try the one after
  // the last match first.
  for (size_t k = 0; k < n; ++k) {
    size_t i = hint + k < n ? hint + k : hint + k - n;
    if (fields[i].key == key) {
      hint = i + 1 < n ? i + 1 : 0;
      return Slot{fields[i].get(record), fields[i].ops, fields[i].key};
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (json::EqualFold(fields[i].key, key)) return Slot{fields[i].get(record), fields[i].ops, fields[i].key};
  }
  return Slot{nullptr, &json::kSkipOps, {}};
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Validation helpers

namespace detail {

// "tags" and 2 give "tags.2"; an empty key gives just "2".
std::string IndexName(std::string_view key, size_t index) {
  std::string out(key);
  if (!out.empty()) out += '.';
  out += std::to_string(index);
  return out;
}

// A registry without "date-time" yields an InvalidTypeName failure rather than a pass. Otherwise
// the value's millisecond text from FormatMillis is checked, not the text it was read from.
bool CheckDateTime(std::vector<ValidationResult>& out, std::string_view name, const DateTime& t,
                   const FormatRegistry& formats) {
  if (!formats.ContainsName("date-time")) {
    out.push_back(ValidationFailure::InvalidTypeName("date-time"));
    return false;
  }
  std::string text = time::FormatMillis(t);
  if (formats.Validates("date-time", text)) return true;
  out.push_back(ValidationFailure::Format(name, "body", "date-time", text));
  return false;
}

// ---------------------------------------------------------------------------
// Verbose form and binary form

void AppendFloat(std::string& out, double d) { out += fmt::FormatFloatV(d); }
void AppendDateTime(std::string& out, const DateTime& t) { out += time::FormatMillis(t); }
// Free-form values show in the verbose form as compact JSON text, with object members in the byte
// order WriteObject gives them.
void AppendObject(std::string& out, const Object& v) {
  std::string text;
  json::Writer w(text, json::WriteOptions{0, false, false});
  WriteObject(w, v);
  out += text;
}

// Only NUL bytes at the two ends are dropped; NULs inside stay. An all-NUL input becomes empty.
std::string_view TrimNul(std::string_view bytes) {
  while (!bytes.empty() && bytes.front() == '\0') bytes.remove_prefix(1);
  while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
  return bytes;
}

// failed is the writer's state after writing. The error text is stored only when a pointer is
// given; otherwise the written text is returned as it is.
std::optional<std::string> Marshal(const std::string& text, bool failed, std::string* error) {
  if (failed) {
    if (error) *error = "json: unsupported value: a number without JSON form";
    return std::nullopt;
  }
  return text;
}

}  // namespace detail

}  // namespace qi::platform::model
