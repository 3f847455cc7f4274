// JSON for the whole plug-in: a value that keeps number texts exactly, the
// one reader (reader.h: a single pass that fills the target as it goes) and a
// writer with the one output form the plug-in uses everywhere (compact or
// indented, declared key order, optional HTML escaping, shortest round-trip
// numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qi::platform::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

// The deepest nesting of arrays and objects any reader of the plug-in takes;
// a deeper text is refused with kTooDeep.
inline constexpr size_t kMaxDepth = 10000;
inline constexpr std::string_view kTooDeep = "json: nesting deeper than 10000 levels";

// A JSON value as read. Numbers keep the exact text they were read with;
// object members keep the order they were read in (duplicates included).
class Value {
 public:
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() = default;  // null
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&& other) noexcept;
  // Takes nested values apart level by level, so that no depth of nesting
  // can exhaust the stack.
  ~Value();
  static Value Null() { return Value(); }
  static Value Bool(bool b);
  // The text must be a valid JSON number; it is kept and written verbatim.
  static Value NumberText(std::string text);
  static Value Integer(int64_t v);
  // Not-a-number and infinities have no JSON form: they give null.
  static Value Number(double v);
  static Value String(std::string s);
  // (Overloads rather than default arguments: a default argument of the
  // class's own list types would be checked while the class is incomplete.)
  static Value MakeArray();
  static Value MakeArray(Array items);
  static Value MakeObject();
  static Value MakeObject(Object members);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_bool() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Number; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  bool as_bool() const { return bool_; }
  // Number text for numbers, the text itself for strings.
  const std::string& text() const { return text_; }
  // Number value; parses the number text. nullopt for non-numbers.
  std::optional<double> as_double() const;
  // Integer value of an integer literal (no fraction, no exponent) within
  // the 64-bit range; nullopt otherwise.
  std::optional<int64_t> as_int64() const;
  const Array& array() const { return array_; }
  Array& array() { return array_; }
  const Object& object() const { return object_; }
  Object& object() { return object_; }

  // Member by key: the last member whose key matches exactly, else the last
  // whose key matches without regard to letter case; nullptr when none (or
  // when this is not an object).
  const Value* find(std::string_view key) const;

  // Appends a member to an object (no check for duplicates).
  void add(std::string key, Value v) { object_.emplace_back(std::move(key), std::move(v)); }
  void push(Value v) { array_.push_back(std::move(v)); }

  bool operator==(const Value& other) const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::string text_;
  Array array_;
  Object object_;
};

// Reads one JSON value from the start of text; whatever follows it is ignored.
// Invalid UTF-8 inside strings is replaced by U+FFFD instead of failing. On a
// malformed text returns nullopt and, when error is given, the reason.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// True when text is one JSON value with nothing but white space after it,
// strings holding valid UTF-8 only (no lone surrogate escapes either).
bool IsValid(std::string_view text);

// The length of the valid UTF-8 sequence that starts at s[i] (1 for ASCII),
// or 0 when the bytes there are not one: a stray continuation byte, an
// overlong form, a surrogate, a code point beyond U+10FFFF, a sequence cut
// short. When rune is given and the sequence is valid it gets the code point.
// The one UTF-8 check of the plug-in.
size_t UTF8Length(std::string_view s, size_t i, uint32_t* rune = nullptr);

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string ReplaceInvalidUTF8(std::string_view text);

// Appends the UTF-8 form of a code point (up to U+10FFFF) to out.
void AppendUTF8(std::string& out, uint32_t rune);

// Letter-case-insensitive comparison of two keys (ASCII and the simple
// Unicode case folding of Latin letters).
bool EqualFold(std::string_view a, std::string_view b);

// The double value of a JSON number text: the nearest double; beyond the
// double range an infinity of the number's sign, below it a zero of its sign.
// nullopt when the text is not a number.
std::optional<double> NumberValue(std::string_view text);

// The shortest decimal text that reads back as v: plain notation for zero and
// for magnitudes in [1e-6, 1e21), else exponent notation ("1e+21", "1e-7").
// nullopt for not-a-number and infinities.
std::optional<std::string> FormatNumber(double v);

struct WriteOptions {
  int indent = 0;            // 0: compact; else blanks per level (2 or 4)
  bool escape_html = true;   // "<" ">" "&" as \u003c \u003e \u0026
  bool sort_keys = false;    // objects of Values in byte order of their keys
  bool discard = false;      // no text at all: a Writer only finds whether the values can be written
};

// Appends s as a JSON string literal (quotes included). Invalid UTF-8 is
// written as \ufffd; control characters, U+2028 and U+2029 are escaped.
void WriteString(std::string& out, std::string_view s, bool escape_html = true);

// Streaming writer. Keys and values are written in the order they are given;
// commas, colons, line breaks and indentation are the writer's business.
// Empty objects and arrays are written as {} and [] even when indenting.
class Writer {
 public:
  explicit Writer(std::string& out, WriteOptions options = {});

  Writer& BeginObject();
  Writer& EndObject();
  Writer& BeginArray();
  Writer& EndArray();
  Writer& Key(std::string_view key);
  Writer& String(std::string_view s);
  Writer& Bool(bool b);
  Writer& Null();
  Writer& Int(int64_t v);
  Writer& Uint(uint64_t v);
  // Not-a-number and infinities cannot be written: null is written in their
  // place and the writer is marked failed.
  Writer& Number(double v);
  // A number whose text is already valid JSON, written verbatim.
  Writer& NumberText(std::string_view text);
  Writer& Write(const Value& v);

  bool failed() const { return failed_; }
  // Marks the writer failed by a value its writer could not write; the
  // first reason given is kept.
  void Fail(std::string reason);
  // The first reason given to Fail; empty when none was.
  const std::string& failure() const { return failure_; }
  const WriteOptions& options() const { return options_; }

  // Streams the text: from now on, whenever the output string holds block
  // bytes or more as a value or key begins, drain is given that text and the
  // string is emptied. What remains at the end stays in the string.
  void DrainEvery(size_t block, std::function<void(std::string_view)> drain);

 private:
  void BeforeValue();
  void Newline(size_t depth);

  std::string& out_;
  WriteOptions options_;
  struct Level {
    bool is_object;
    bool empty = true;
  };
  std::vector<Level> stack_;
  bool after_key_ = false;
  bool failed_ = false;
  std::string failure_;
  size_t drain_block_ = 0;
  std::function<void(std::string_view)> drain_;
};

// The whole value as text. nullopt when it holds a number that cannot be
// written.
std::optional<std::string> Write(const Value& v, WriteOptions options = {});

}  // namespace qi::platform::json
