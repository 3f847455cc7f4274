/*
 * Implements the JSON value type, UTF-8 helpers, number parsing and formatting, and writing. Value
 * keeps numbers as their text and objects as ordered member lists that may repeat a key. Freeing,
 * comparing and writing a tree all walk it with explicit stacks, so deep nesting never deepens the
 * call stack. A Writer appends tokens to a caller's string, placing commas and indentation from a
 * stack of open containers, and Write(Value) drives it over a whole tree. WriteString escapes each
 * string and uses the UTF-8 check to find bad bytes.
 */
#include "platform/json/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ascii/words.h"

namespace qi::platform::json {

// ---------------------------------------------------------------------------
// Value

namespace {

// Both lists are tested, so the kind need not be checked first.
bool HasChildren(const Value& v) { return !v.array().empty() || !v.object().empty(); }

// Moves the children of v into pending, leaving v without any.
void Detach(Value& v, std::vector<Value>& pending) {
  for (auto& item : v.array()) pending.push_back(std::move(item));
  for (auto& member : v.object()) pending.push_back(std::move(member.second));
  // The clears leave v with no children whatever the moves left behind.
  v.array().clear();
  v.object().clear();
}

}  // namespace

Value::~Value() {
  if (!HasChildren(*this)) return;
  // Every value taken from pending has its children moved out before it is
  // destroyed, so the destructor never goes deeper than one level.
  std::vector<Value> pending;
  Detach(*this, pending);
  while (!pending.empty()) {
    // The value is moved out of pending before its children are detached, because Detach grows
    // pending and could otherwise move v itself.
    Value v = std::move(pending.back());
    pending.pop_back();
    // v is destroyed at the end of each pass with no children left, so its destructor returns at
    // once.
    if (HasChildren(v)) Detach(v, pending);
  }
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  // The old contents go through the flat destructor.
  Value old(std::move(*this));
  kind_ = other.kind_;
  bool_ = other.bool_;
  text_ = std::move(other.text_);
  array_ = std::move(other.array_);
  object_ = std::move(other.object_);
  return *this;
}

Value Value::Bool(bool b) {
  Value v;
  v.kind_ = Kind::Bool;
  v.bool_ = b;
  return v;
}

Value Value::NumberText(std::string text) {
  Value v;
  v.kind_ = Kind::Number;
  v.text_ = std::move(text);
  return v;
}

// Integers keep their decimal text, so as_int64 later reads them back exactly.
Value Value::Integer(int64_t i) { return NumberText(std::to_string(i)); }

Value Value::Number(double d) {
  auto text = FormatNumber(d);
  // A non-finite double has no JSON text, so the default Value is returned instead.
  if (!text) return Value();
  return NumberText(std::move(*text));
}

Value Value::String(std::string s) {
  Value v;
  v.kind_ = Kind::String;
  v.text_ = std::move(s);
  return v;
}

Value Value::MakeArray() { return MakeArray(Array()); }
Value Value::MakeObject() { return MakeObject(Object()); }

Value Value::MakeArray(Array items) {
  Value v;
  v.kind_ = Kind::Array;
  v.array_ = std::move(items);
  return v;
}

Value Value::MakeObject(Object members) {
  Value v;
  v.kind_ = Kind::Object;
  v.object_ = std::move(members);
  return v;
}

std::optional<double> Value::as_double() const {
  if (kind_ != Kind::Number) return std::nullopt;
  return NumberValue(text_);
}

std::optional<int64_t> Value::as_int64() const {
  if (kind_ != Kind::Number) return std::nullopt;
  // Any fraction or exponent rules the text out even when the value is whole, so "1.0" and "1e3"
  // give nullopt. from_chars must then use every character and fit the result in int64.
  if (text_.find_first_of(".eE") != std::string::npos) return std::nullopt;
  int64_t i = 0;
  auto [p, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), i);
  if (ec != std::errc() || p != text_.data() + text_.size()) return std::nullopt;
  return i;
}

const Value* Value::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  const Value* folded = nullptr;
  // Members are searched from last to first, so a repeated key gives its last value. An exact
  // match anywhere wins over a case-folded one, and among folded matches the last one counts.
  for (auto it = object_.rbegin(); it != object_.rend(); ++it) {
    if (it->first == key) return &it->second;
    if (folded == nullptr && EqualFold(it->first, key)) folded = &it->second;
  }
  return folded;
}

// Compared level by level with a stack of pairs, never by recursion.
bool Value::operator==(const Value& other) const {
  // Pairs are compared in whatever order they come off the stack, and the first mismatch ends the
  // walk.
  std::vector<std::pair<const Value*, const Value*>> pending = {{this, &other}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    if (a->kind_ != b->kind_) return false;
    switch (a->kind_) {
      case Kind::Null:
        break;
      case Kind::Bool:
        if (a->bool_ != b->bool_) return false;
        break;
      case Kind::Number:
      case Kind::String:
        // Numbers compare by text, so "1" and "1.0" differ.
        if (a->text_ != b->text_) return false;
        break;
      case Kind::Array:
        if (a->array_.size() != b->array_.size()) return false;
        for (size_t i = 0; i < a->array_.size(); ++i) pending.emplace_back(&a->array_[i], &b->array_[i]);
        break;
      case Kind::Object:
        if (a->object_.size() != b->object_.size()) return false;
        for (size_t i = 0; i < a->object_.size(); ++i) {
          // Objects are equal only with the same keys in the same order, repeated keys included.
          if (a->object_[i].first != b->object_[i].first) return false;
          pending.emplace_back(&a->object_[i].second, &b->object_[i].second);
        }
        break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// UTF-8

size_t UTF8Length(std::string_view s, size_t i, uint32_t* rune) {
  // Returns the byte length of the valid UTF-8 sequence at i, or 0 when the bytes there are not
  // one. The first byte is read without a check, so i must be below s.size().
  const size_t left = s.size() - i;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  // cont checks that byte k exists and lies in [lo, hi]. The narrower ranges after E0, ED, F0 and
  // F4 reject overlong forms, surrogates and code points above U+10FFFF.
  auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return k < left && b(k) >= lo && b(k) <= hi; };
  size_t n = 0;
  if (c < 0x80) {
    n = 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = cont(1) ? 2 : 0;
  } else if (c == 0xE0) {
    n = cont(1, 0xA0) && cont(2) ? 3 : 0;
  } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
    n = cont(1) && cont(2) ? 3 : 0;
  } else if (c == 0xED) {
    n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  } else if (c == 0xF0) {
    n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  } else if (c >= 0xF1 && c <= 0xF3) {
    n = cont(1) && cont(2) && cont(3) ? 4 : 0;
  } else if (c == 0xF4) {
    n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  }
  if (rune != nullptr && n != 0) {
    // The mask keeps the payload bits of the lead byte, and each continuation byte adds six bits;
    // for C3 A9 the result is (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (b(k) & 0x3F);
    *rune = cp;
  }
  return n;
}

namespace {

// Simple case folding for the letters that matter in keys: ASCII, Latin-1
// and Latin Extended-A pairs. Returns the code point folded to lower case.
uint32_t FoldRune(uint32_t r) {
  if (r >= 'A' && r <= 'Z') return r + 32;
  // Latin-1 capitals C0 to DE fold to the code point 32 higher; D7 is left as it is.
  if (r >= 0xC0 && r <= 0xDE && r != 0xD7) return r + 32;
  if (r >= 0x100 && r <= 0x17F && r != 0x130 && r != 0x131 && r != 0x138 && r != 0x149 && r != 0x17F) {
    // Pairs: even upper, odd lower in most of the block.
    bool odd_upper = (r >= 0x139 && r <= 0x148) || (r >= 0x179 && r <= 0x17E);
    // In 139 to 148 and 179 to 17E the capitals sit on odd code points, so an odd r folds to r + 1
    // and an even r is already lower case. Elsewhere in the block an even r folds to r + 1, so
    // 0x100 becomes 0x101 and 0x139 becomes 0x13A.
    if (odd_upper) return (r % 2 == 1) ? r + 1 : r;
    return (r % 2 == 0) ? r + 1 : r;
  }
  if (r == 0x212A) return 'k';   // Kelvin sign
  if (r == 0x17F) return 's';    // long s
  return r;
}

uint32_t DecodeRune(std::string_view s, size_t& i) {
  // An invalid byte decodes to U+FFFD and advances i by one, so a bad run compares as that many
  // U+FFFD.
  uint32_t cp = 0xFFFD;
  size_t n = UTF8Length(s, i, &cp);
  i += n == 0 ? 1 : n;
  return cp;
}

}  // namespace

void AppendUTF8(std::string& out, uint32_t r) {
  // Encodes by range, one to four bytes; 0xE9 gives C3 A9.
  if (r < 0x80) {
    out += static_cast<char>(r);
  } else if (r < 0x800) {
    out += static_cast<char>(0xC0 | (r >> 6));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += static_cast<char>(0xE0 | (r >> 12));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (r >> 18));
    out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  }
}

std::string ReplaceInvalidUTF8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = UTF8Length(s, i);
    if (n == 0) {
      // Each byte that starts no valid sequence gets its own replacement, so three bad bytes give
      // three.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool EqualFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    unsigned char ca = a[i], cb = b[j];
    // A pair of ASCII bytes is compared without decoding. A mixed pair decodes both sides, so 'K'
    // matches the Kelvin sign, since both fold to 'k'.
    if (ca < 0x80 && cb < 0x80) {
      if (ca != cb && FoldRune(ca) != FoldRune(cb)) return false;
      ++i;
      ++j;
      continue;
    }
    uint32_t ra = DecodeRune(a, i);
    uint32_t rb = DecodeRune(b, j);
    if (ra != rb && FoldRune(ra) != FoldRune(rb)) return false;
  }
  // Both strings must be used up, so a mere prefix is not equal.
  return i == a.size() && j == b.size();
}

// ---------------------------------------------------------------------------
// Numbers

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number text that has no double value lies beyond the double range
// rather than below it: the power of ten of its first significant digit,
// exponent included, is then positive (hundreds of powers of ten away from
// zero either way), whatever the notation ("1e400", "1000...0e-50").
bool BeyondDoubleRange(std::string_view text) {
  // Counts the digits before any point to learn the integer width, then finds the first nonzero
  // digit, whose power of ten is int_digits - 1 - k. For "0.001e5": int_digits is 1, the first
  // nonzero digit comes at k 3, so power is -3; with exponent 5 the sum is 2, which is positive.
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t point = i;
  while (point < text.size() && IsDigit(text[point])) ++point;
  const int64_t int_digits = static_cast<int64_t>(point - i);
  int64_t power = 0;
  bool significant = false;
  int64_t k = 0;  // place among the digits before the exponent
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') continue;
    if (text[i] != '0') {
      power = int_digits - 1 - k;
      significant = true;
      break;
    }
    ++k;
  }
  // Nothing but zeros has no magnitude and counts as below the range.
  if (!significant) return false;
  int64_t exponent = 0;
  size_t e = text.find_first_of("eE", i);
  if (e != std::string_view::npos) {
    size_t q = e + 1;
    bool negative = q < text.size() && text[q] == '-';
    if (q < text.size() && (text[q] == '-' || text[q] == '+')) ++q;
    // Held far beyond any power of ten the digits of a text can reach.
    constexpr int64_t kCap = int64_t{1} << 50;
    for (; q < text.size() && IsDigit(text[q]); ++q) {
      if (exponent < kCap) exponent = exponent * 10 + (text[q] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return power + exponent > 0;
}

}  // namespace

std::optional<double> NumberValue(std::string_view text) {
  double d = 0;
  // The whole text must be consumed, or there is no value.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (p != text.data() + text.size()) return std::nullopt;
  // Out of range leaves d with no usable value, so the sign and BeyondDoubleRange choose the
  // result: "1e400" gives infinity and "-1e-400" gives -0.0.
  if (ec == std::errc::result_out_of_range) {
    const bool negative = text[0] == '-';
    if (BeyondDoubleRange(text)) {
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return negative ? -0.0 : 0.0;
  }
  if (ec != std::errc()) return std::nullopt;
  return d;
}

std::optional<std::string> FormatNumber(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  // Zero keeps its sign.
  if (v == 0) return std::string(std::signbit(v) ? "-0" : "0");
  char buf[64];
  double a = std::fabs(v);
  if (a < 0x1p53 && v == std::trunc(v)) {
    // Every integer below 2^53 is a double of its own, so its shortest form
    // is its digits: written as an integer, which is quicker.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
    return std::string(buf, end);
  }
  // Exponent form is used below 1e-6 and from 1e21 up, the limits ECMAScript's number-to-string
  // uses. to_chars without a precision writes the shortest text that reads back as the same
  // double.
  bool exp_form = a < 1e-6 || a >= 1e21;
  auto fmt = exp_form ? std::chars_format::scientific : std::chars_format::fixed;
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, fmt);
  if (ec != std::errc()) return std::nullopt;
  std::string s(buf, p);
  if (exp_form) {
    // "1e-07" -> "1e-7"; "1e+21" stays.
    size_t n = s.size();
    // to_chars writes at least two exponent digits, so a single leading zero of a negative
    // exponent is dropped.
    if (n >= 4 && s[n - 4] == 'e' && s[n - 3] == '-' && s[n - 2] == '0') s.erase(n - 2, 1);
  }
  return s;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// The bytes a string literal holds as they are: printable ASCII but '"' and
// '\\', and when HTML is escaped, but '<', '>' and '&'. [1]: HTML escaped.
struct PlainBytes {
  // Indexed by [html][byte]. Bytes below 0x20 and from 0x80 up stay false and go through the
  // escaping path.
  bool plain[2][256] = {};
  constexpr PlainBytes() {
    for (int html = 0; html < 2; ++html) {
      for (int c = 0x20; c < 0x80; ++c) {
        plain[html][c] = c != '"' && c != '\\' && !(html && (c == '<' || c == '>' || c == '&'));
      }
    }
  }
};
// Filled at compile time by the constexpr constructor.
constexpr PlainBytes kPlainBytes;

}  // namespace

void WriteString(std::string& out, std::string_view s, bool escape_html) {
  static const char kHex[] = "0123456789abcdef";
  const bool* plain_byte = kPlainBytes.plain[escape_html ? 1 : 0];
  out += '"';
  size_t start = 0;
  size_t i = 0;
  // Plain runs are copied in one append, from start up to where an escape is needed.
  auto flush = [&](size_t end) {
    if (end > start) out.append(s.substr(start, end - start));
  };
  while (i < s.size()) {
    // The word scan moves i over whole eight-byte words while none holds a byte needing attention,
    // and stops at the first such byte; the byte loop below then continues from there.
    if constexpr (ascii::words::kWordScan) {  // eight plain ASCII bytes at a time
      using namespace ascii::words;
      while (s.size() - i >= 8) {
        const uint64_t word = Word(s.data() + i);
        uint64_t stops = Below(word, 0x20) | High(word) | Equal(word, '"') | Equal(word, '\\');
        if (escape_html) stops |= Equal(word, '<') | Equal(word, '>') | Equal(word, '&');
        if (stops != 0) {
          i += static_cast<size_t>(First(stops));
          break;
        }
        i += 8;
      }
    }
    while (i < s.size() && plain_byte[static_cast<unsigned char>(s[i])]) ++i;
    if (i == s.size()) break;
    unsigned char c = s[i];
    if (c < 0x80) {
      flush(i);
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
      }
      ++i;
      start = i;
      continue;
    }
    size_t n = UTF8Length(s, i);
    // Only the first byte of a bad sequence is replaced and skipped; the next byte is examined
    // afresh.
    if (n == 0) {
      flush(i);
      out += "\\ufffd";
      ++i;
      start = i;
      continue;
    }
    // U+2028 and U+2029: E2 80 A8 / E2 80 A9.
    if (n == 3 && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xA8) {
      flush(i);
      // The & 0xFE test above accepted third bytes A8 and A9 alike; the third byte picks which
      // escape is written.
      out += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 3;
      start = i;
      continue;
    }
    // Other valid multi-byte sequences stay part of the plain run.
    i += n;
  }
  flush(i);
  out += '"';
}

Writer::Writer(std::string& out, WriteOptions options) : out_(out), options_(options) {}

void Writer::Fail(std::string reason) {
  // Only the first reason is kept, and failed_ stays set from then on.
  if (failure_.empty()) failure_ = std::move(reason);
  failed_ = true;
}

void Writer::Newline(size_t depth) {
  out_ += '\n';
  out_.append(depth * static_cast<size_t>(options_.indent), ' ');
}

void Writer::DrainEvery(size_t block, std::function<void(std::string_view)> drain) {
  drain_block_ = block;
  drain_ = std::move(drain);
}

void Writer::BeforeValue() {
  // When a drain is set, the buffer is handed over and cleared once it reaches the block size.
  // This happens only before a value, so drained chunks end on token boundaries.
  if (drain_ && out_.size() >= drain_block_) {
    drain_(out_);
    out_.clear();
  }
  // A value right after a key takes no comma or newline, since the key already wrote them.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (stack_.empty()) return;
  Level& top = stack_.back();
  // A comma goes before each element but the first of its container.
  if (!top.empty) out_ += ',';
  top.empty = false;
  if (options_.indent > 0) Newline(stack_.size());
}

Writer& Writer::BeginObject() {
  if (options_.discard) return *this;
  BeforeValue();
  out_ += '{';
  stack_.push_back({true});
  return *this;
}

Writer& Writer::EndObject() {
  if (options_.discard) return *this;
  // An empty container closes on the same line; otherwise the closer starts a new line at its
  // parent's depth.
  bool empty = stack_.empty() || stack_.back().empty;
  if (!stack_.empty()) stack_.pop_back();
  if (!empty && options_.indent > 0) Newline(stack_.size());
  out_ += '}';
  return *this;
}

Writer& Writer::BeginArray() {
  if (options_.discard) return *this;
  BeforeValue();
  out_ += '[';
  stack_.push_back({false});
  return *this;
}

Writer& Writer::EndArray() {
  if (options_.discard) return *this;
  bool empty = stack_.empty() || stack_.back().empty;
  if (!stack_.empty()) stack_.pop_back();
  if (!empty && options_.indent > 0) Newline(stack_.size());
  out_ += ']';
  return *this;
}

Writer& Writer::Key(std::string_view key) {
  if (options_.discard) return *this;
  BeforeValue();
  WriteString(out_, key, options_.escape_html);
  out_ += options_.indent > 0 ? ": " : ":";
  after_key_ = true;
  return *this;
}

Writer& Writer::String(std::string_view s) {
  if (options_.discard) return *this;
  BeforeValue();
  WriteString(out_, s, options_.escape_html);
  return *this;
}

Writer& Writer::Bool(bool b) {
  if (options_.discard) return *this;
  BeforeValue();
  out_ += b ? "true" : "false";
  return *this;
}

Writer& Writer::Null() {
  if (options_.discard) return *this;
  BeforeValue();
  out_ += "null";
  return *this;
}

Writer& Writer::Int(int64_t v) {
  if (options_.discard) return *this;
  BeforeValue();
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, p);
  return *this;
}

Writer& Writer::Uint(uint64_t v) {
  if (options_.discard) return *this;
  BeforeValue();
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, p);
  return *this;
}

Writer& Writer::Number(double v) {
  auto text = FormatNumber(v);
  if (!text) {
    // A non-finite number is written as null and marks the writer failed, so Write(Value) returns
    // nullopt; no reason is recorded.
    failed_ = true;
    return Null();
  }
  return NumberText(*text);
}

Writer& Writer::NumberText(std::string_view text) {
  if (options_.discard) return *this;
  BeforeValue();
  out_.append(text);
  return *this;
}

// Containers are walked with a stack of their own, so that no depth of
// nesting can exhaust the call stack.
Writer& Writer::Write(const Value& root) {
  struct Open {
    const Value* value;
    size_t next = 0;
    // Pointers into the object's member list, valid while the value being written is unchanged.
    std::vector<const Value::Member*> members;  // an object's, in writing order
  };
  std::vector<Open> open;
  auto begin = [&](const Value& v) {
    switch (v.kind()) {
      case Kind::Null:
        Null();
        return;
      case Kind::Bool:
        Bool(v.as_bool());
        return;
      case Kind::Number:
        NumberText(v.text());
        return;
      case Kind::String:
        String(v.text());
        return;
      case Kind::Array:
        BeginArray();
        open.push_back(Open{&v, 0, {}});
        return;
      case Kind::Object: {
        BeginObject();
        Open o{&v, 0, {}};
        o.members.reserve(v.object().size());
        for (const auto& m : v.object()) o.members.push_back(&m);
        // The sort is stable, so among repeated keys the last one read stays last and the filter
        // below keeps it.
        if (options_.sort_keys) {
          std::stable_sort(o.members.begin(), o.members.end(),
                           [](const Value::Member* a, const Value::Member* b) { return a->first < b->first; });
          // A key read twice is written once, with its last value.
          std::vector<const Value::Member*> last;
          last.reserve(o.members.size());
          for (size_t i = 0; i < o.members.size(); ++i) {
            // Keys b, a, b sort to a, b, b; the first b is skipped because the next key equals it,
            // so only the last b is written.
            if (i + 1 < o.members.size() && o.members[i + 1]->first == o.members[i]->first) continue;
            last.push_back(o.members[i]);
          }
          o.members = std::move(last);
        }
        open.push_back(std::move(o));
        return;
      }
    }
  };
  begin(root);
  while (!open.empty()) {
    Open& top = open.back();
    if (top.value->is_array()) {
      if (top.next == top.value->array().size()) {
        open.pop_back();
        EndArray();
        continue;
      }
      begin(top.value->array()[top.next++]);  // may add to open: top is not used after
      continue;
    }
    // An object is done once every member left after sorting and filtering has been written.
    if (top.next == top.members.size()) {
      open.pop_back();
      EndObject();
      continue;
    }
    const Value::Member* m = top.members[top.next++];
    Key(m->first);
    begin(m->second);
  }
  return *this;
}

std::optional<std::string> Write(const Value& v, WriteOptions options) {
  std::string out;
  Writer w(out, options);
  w.Write(v);
  // A failed writer's partial text is dropped.
  if (w.failed()) return std::nullopt;
  return out;
}

}  // namespace qi::platform::json
