#include "platform/json/reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/ascii/ascii.h"
#include "platform/ascii/head.h"
#include "platform/ascii/words.h"
#include "platform/memory/memory.h"

namespace qi::platform::json {

namespace {

bool SkipNull(void*) { return true; }
bool SkipBool(void*, bool) { return true; }
bool SkipInt(void*, int64_t) { return true; }
bool SkipUint(void*, uint64_t) { return true; }
bool SkipFloat(void*, double, std::string_view) { return true; }
bool SkipStr(void*, std::string&, std::string*) { return true; }
Slot SkipField(void*, std::string&, size_t&) { return Slot{nullptr, &kSkipOps, {}}; }
Slot SkipElement(void*) { return Slot{nullptr, &kSkipOps, {}}; }
constexpr ObjectOps kSkipObject{SkipField};
constexpr ArrayOps kSkipArray{SkipElement};
bool SkipObj(void*, Frame& f) {
  f = Frame{nullptr, &kSkipObject, nullptr};
  return true;
}
bool SkipArr(void*, Frame& f) {
  f = Frame{nullptr, nullptr, &kSkipArray};
  return true;
}

Value* AsValue(void* t) { return static_cast<Value*>(t); }

Slot ValueField(void* t, std::string& key, size_t&) {
  Value* v = AsValue(t);
  v->add(std::move(key), Value());
  auto& m = v->object().back();
  return Slot{&m.second, &ValueOps::kOps, m.first};
}
Slot ValueElement(void* t) {
  Value* v = AsValue(t);
  v->push(Value());
  return Slot{&v->array().back(), &ValueOps::kOps, {}};
}
constexpr ObjectOps kValueObject{ValueField};
constexpr ArrayOps kValueArray{ValueElement};

}  // namespace

const TypeOps kSkipOps{"anything", SkipNull, SkipBool, SkipInt, SkipUint, SkipFloat, SkipStr, SkipObj, SkipArr};

bool ValueOps::Null(void* t) {
  *AsValue(t) = Value();
  return true;
}
bool ValueOps::Bool(void* t, bool b) {
  *AsValue(t) = Value::Bool(b);
  return true;
}
bool ValueOps::Int(void* t, int64_t i) {
  *AsValue(t) = Value::NumberText(std::to_string(i));
  return true;
}
bool ValueOps::Uint(void* t, uint64_t u) {
  *AsValue(t) = Value::NumberText(std::to_string(u));
  return true;
}
bool ValueOps::Float(void* t, double, std::string_view text) {
  *AsValue(t) = Value::NumberText(std::string(text));
  return true;
}
bool ValueOps::Str(void* t, std::string& s, std::string*) {
  *AsValue(t) = Value::String(std::move(s));
  return true;
}
bool ValueOps::Obj(void* t, Frame& f) {
  *AsValue(t) = Value::MakeObject();
  f = Frame{t, &kValueObject, nullptr};
  return true;
}
bool ValueOps::Arr(void* t, Frame& f) {
  *AsValue(t) = Value::MakeArray();
  f = Frame{t, nullptr, &kValueArray};
  return true;
}

namespace {

// What ends a string's run of plain bytes: '"' and '\\' (which also end a
// skipped string), control characters and the bytes of multi-byte characters.
constexpr uint64_t QuoteOrEscape(uint64_t word) {
  return ascii::words::Equal(word, '"') | ascii::words::Equal(word, '\\');
}
constexpr uint64_t StringStop(uint64_t word) {
  return QuoteOrEscape(word) | ascii::words::Below(word, 0x20) | ascii::words::High(word);
}
// Moves p over the bytes before the first one that stop flags, eight at a
// time; the last few bytes before end are left to the byte-wise loops.
template <uint64_t (*Stop)(uint64_t)>
const char* SkipWords(const char* p, const char* end) {
  if constexpr (ascii::words::kWordScan) {
    while (end - p >= 8) {
      if (uint64_t stops = Stop(ascii::words::Word(p))) return p + ascii::words::First(stops);
      p += 8;
    }
  }
  return p;
}

// Drives the type operations from the scanner's events.
class SaxReader {
 public:
  SaxReader(Slot root, bool keep_going) : root_(root), keep_going_(keep_going) {}

  bool null() {
    Slot s = Next();
    return s.ops->null(s.target) || Mismatch(s, "null");
  }
  bool boolean(bool b) {
    Slot s = Next();
    return (s.ops->boolean && s.ops->boolean(s.target, b)) || Mismatch(s, "boolean");
  }
  // text is the integer as written.
  bool number_integer(int64_t i, std::string_view text) {
    Slot s = Next();
    // "-0" is the one integer whose value does not give its text back: a
    // type that keeps number texts takes it as the number it is.
    if (i == 0 && s.ops->keeps_number_text && text[0] == '-') return s.ops->floating(s.target, -0.0, text);
    if (s.ops->integer) return s.ops->integer(s.target, i) || Range(s, std::to_string(i));
    return Mismatch(s, "number");
  }
  bool number_unsigned(uint64_t u) {
    Slot s = Next();
    if (s.ops->unsigned_integer) return s.ops->unsigned_integer(s.target, u) || Range(s, std::to_string(u));
    return Mismatch(s, "number");
  }
  // d is an infinity for a number beyond the double range: a type that keeps
  // the text (a free-form value) or passes the value over takes it; a number
  // type refuses it, which is passed over like any value of the wrong kind
  // under kKeepGoing and else ends the reading.
  bool number_float(double d, std::string_view text) {
    Slot s = Next();
    if (s.ops->floating && s.ops->floating(s.target, d, text)) return true;
    if (!s.ops->floating && !s.ops->integer) return Mismatch(s, "number");
    if (std::isinf(d)) {
      if (PassOver(s)) return true;
      return Fail("number " + ascii::Head(text) + " is out of range");
    }
    return Range(s, text);
  }
  bool string(std::string& v) {
    Slot s = Next();
    if (!s.ops->string) return Mismatch(s, "string");
    std::string why;
    if (s.ops->string(s.target, v, &why)) return true;
    if (PassOver(s)) return true;
    return Fail(why.empty() ? "cannot read " + ascii::Head(v) : why);
  }
  bool start_object(std::size_t) {
    if (stack_.size() >= kMaxDepth) return Fail(std::string(kTooDeep));
    Slot s = Next();
    Frame f;
    if (!s.ops->begin_object || !s.ops->begin_object(s.target, f)) {
      if (!Mismatch(s, "object")) return false;
      f = Frame{nullptr, &kSkipObject, nullptr};
    }
    stack_.push_back(f);
    return true;
  }
  bool key(std::string& k) {
    Frame& f = stack_.back();
    pending_ = f.object->field(f.target, k, f.hint);
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (stack_.size() >= kMaxDepth) return Fail(std::string(kTooDeep));
    Slot s = Next();
    Frame f;
    if (!s.ops->begin_array || !s.ops->begin_array(s.target, f)) {
      if (!Mismatch(s, "array")) return false;
      f = Frame{nullptr, nullptr, &kSkipArray};
    }
    stack_.push_back(f);
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  // Whether the array just opened wants its element count before its
  // elements are read.
  bool WantsCount() const { return !stack_.empty() && stack_.back().array && stack_.back().array->reserve; }
  void Reserve(size_t n) { stack_.back().array->reserve(stack_.back().target, n); }
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  const std::string& error() const { return error_; }
  bool passed_over() const { return passed_over_; }

 private:
  Slot Next() {
    if (stack_.empty()) return root_;
    Frame& f = stack_.back();
    if (f.object) return pending_;
    return f.array->element(f.target);
  }
  // Under kKeepGoing, a value its slot does not take is passed over, unless
  // the slot's type says it stops the reading.
  bool PassOver(const Slot& s) {
    if (!keep_going_ || s.ops->stops) return false;
    passed_over_ = true;
    return true;
  }
  bool Mismatch(const Slot& s, const char* got) {
    if (PassOver(s)) return true;
    std::string why = "json: cannot read ";
    why += got;
    why += " into ";
    why += s.ops->kind;
    AppendMember(why, s);
    return Fail(std::move(why));
  }
  bool Range(const Slot& s, std::string_view number) {
    if (PassOver(s)) return true;
    std::string why = "json: cannot read number " + ascii::Head(number) + " into " + s.ops->kind;
    AppendMember(why, s);
    return Fail(std::move(why));
  }
  // The member a slot fills, for an error text; a map's key comes from the
  // text read, so only its head is quoted.
  static void AppendMember(std::string& why, const Slot& s) {
    if (s.key.empty()) return;
    why += " member \"";
    why += ascii::Head(s.key);
    why += '"';
  }

  Slot root_;
  bool keep_going_;
  bool passed_over_ = false;
  Slot pending_{nullptr, &kSkipOps, {}};
  std::vector<Frame> stack_;
  std::string error_;
};

// The scanner: one value from the start of the text. Unless the whole text
// is asked for, whatever follows the value is ignored and invalid UTF-8 and
// lone surrogate escapes inside strings read as U+FFFD.
class Lexer {
 public:
  Lexer(std::string_view text, SaxReader& sax, bool whole_text)
      : p_(text.data()),
        end_(text.data() + text.size()),
        next_release_(p_ + kReleaseStep),
        sax_(sax),
        whole_text_(whole_text) {}

  bool Run() {
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    std::vector<char> open;  // '{' or '[' of each open container
    for (;;) {
      if (!Value(open)) return false;
      // Everything before a completed value has been read into the records.
      if (p_ >= next_release_) {
        memory::ReleaseReadText(p_);
        next_release_ = p_ + kReleaseStep;
      }
      // After a value: separators and closing brackets.
      for (;;) {
        if (open.empty()) return Rest();
        SkipSpace();
        if (p_ == end_) return End();
        char c = *p_;
        if (c == ',') {
          ++p_;
          if (open.back() == '{' && !Key()) return false;
          break;
        }
        if (c == (open.back() == '{' ? '}' : ']')) {
          ++p_;
          bool ok = open.back() == '{' ? sax_.end_object() : sax_.end_array();
          open.pop_back();
          if (!ok) return false;
          continue;
        }
        return Unexpected(open.back() == '{' ? "after object key:value pair" : "after array element");
      }
    }
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool End() { return sax_.Fail("unexpected end of JSON input"); }
  // After the value: the whole text must end in white space when asked for.
  bool Rest() {
    if (!whole_text_) return true;
    SkipSpace();
    return p_ == end_ || Unexpected("after top-level value");
  }

  // The number of objects and nulls among the elements of the array whose
  // first element starts here, strings skipped: room for its records. A text that
  // is not well formed only makes the number wrong, never the reading.
  size_t CountObjects() const {
    size_t count = 0;
    int depth = 0;
    for (const char* q = p_; q != end_; ++q) {
      switch (*q) {
        case '"':
          for (q = SkipWords<QuoteOrEscape>(q + 1, end_); q != end_ && *q != '"';
               q = SkipWords<QuoteOrEscape>(q + 1, end_)) {
            if (*q == '\\' && q + 1 != end_) ++q;
          }
          if (q == end_) return count;
          break;
        case '{':
          if (depth++ == 0) ++count;
          break;
        case 'n':
          if (depth == 0) ++count;
          break;
        case '[':
          ++depth;
          break;
        case ']':
        case '}':
          if (depth-- == 0) return count;
          break;
        default:
          break;
      }
    }
    return count;
  }
  bool Unexpected(const char* where) {
    std::string why = "invalid character ";
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c >= 0x20 && c < 0x7f) {
      why += '\'';
      why += static_cast<char>(c);
      why += '\'';
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02x", c);
      why += buf;
    }
    why += ' ';
    why += where;
    return sax_.Fail(std::move(why));
  }

  // One value, or the opening of a container (pushed onto open, with the
  // first key read for objects).
  bool Value(std::vector<char>& open) {
    for (;;) {
      SkipSpace();
      if (p_ == end_) return End();
      switch (*p_) {
        case '{':
          ++p_;
          if (!sax_.start_object(0)) return false;
          SkipSpace();
          if (p_ != end_ && *p_ == '}') {
            ++p_;
            return sax_.end_object();
          }
          open.push_back('{');
          if (!Key()) return false;
          continue;
        case '[':
          ++p_;
          if (!sax_.start_array(0)) return false;
          SkipSpace();
          if (p_ != end_ && *p_ == ']') {
            ++p_;
            return sax_.end_array();
          }
          open.push_back('[');
          if (sax_.WantsCount()) sax_.Reserve(CountObjects());
          continue;
        case '"': {
          std::string s;
          if (!String(s)) return false;
          return sax_.string(s);
        }
        case 't':
          return Literal("true") && sax_.boolean(true);
        case 'f':
          return Literal("false") && sax_.boolean(false);
        case 'n':
          return Literal("null") && sax_.null();
        default:
          if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Number();
          return Unexpected("looking for beginning of value");
      }
    }
  }

  bool Key() {
    SkipSpace();
    if (p_ == end_) return End();
    if (*p_ != '"') return Unexpected("looking for beginning of object key string");
    if (!String(key_)) return false;
    SkipSpace();
    if (p_ == end_) return End();
    if (*p_ != ':') return Unexpected("after object key");
    ++p_;
    return sax_.key(key_);
  }

  bool Literal(std::string_view word) {
    for (char c : word) {
      if (p_ == end_) return End();
      if (*p_ != c) return Unexpected("in literal");
      ++p_;
    }
    return true;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number() {
    const char* start = p_;
    bool integer = true;
    if (*p_ == '-') ++p_;
    if (p_ == end_) return End();
    if (*p_ == '0') {
      ++p_;
    } else if (Digit(*p_)) {
      while (p_ != end_ && Digit(*p_)) ++p_;
    } else {
      return Unexpected("in numeric literal");
    }
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_) return End();
      if (!Digit(*p_)) return Unexpected("after decimal point in numeric literal");
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_) return End();
      if (!Digit(*p_)) return Unexpected("in exponent of numeric literal");
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    std::string_view text(start, p_ - start);
    if (integer) {
      if (text[0] == '-') {
        int64_t i = 0;
        auto [q, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        if (ec == std::errc() && q == text.data() + text.size()) return sax_.number_integer(i, text);
      } else {
        uint64_t u = 0;
        auto [q, ec] = std::from_chars(text.data(), text.data() + text.size(), u);
        if (ec == std::errc() && q == text.data() + text.size()) {
          if (u <= static_cast<uint64_t>(INT64_MAX)) return sax_.number_integer(static_cast<int64_t>(u), text);
          return sax_.number_unsigned(u);
        }
      }
    }
    // Below the double range a number reads as zero, beyond it as an
    // infinity: still a number, refused only where its value is taken.
    return sax_.number_float(NumberValue(text).value_or(0.0), text);
  }

  // Four hex digits after "\u"; -1 when malformed.
  int32_t Hex4(const char* at) const {
    if (end_ - at < 4) return -1;
    int32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = ascii::HexValue(at[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    return v;
  }
  bool LoneSurrogate() { return sax_.Fail("invalid string: lone surrogate in \\u escape"); }

  // A string literal at p_ (the opening quote) into out.
  bool String(std::string& out) {
    out.clear();
    ++p_;
    for (;;) {
      const char* run = p_;
      p_ = SkipWords<StringStop>(p_, end_);
      while (p_ != end_) {
        unsigned char c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++p_;
      }
      out.append(run, p_ - run);
      if (p_ == end_) return End();
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return Unexpected("in string literal");
      if (c >= 0x80) {
        size_t n = UTF8Length(std::string_view(p_, static_cast<size_t>(end_ - p_)), 0);
        if (n == 0) {
          if (whole_text_) return Unexpected("in string literal");
          out += "\xEF\xBF\xBD";
          ++p_;
        } else {
          out.append(p_, n);
          p_ += n;
        }
        continue;
      }
      // A backslash escape.
      ++p_;
      if (p_ == end_) return End();
      char e = *p_++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          int32_t r = Hex4(p_);
          if (r < 0) {
            --p_;
            return Unexpected("in \\u hexadecimal character escape");
          }
          p_ += 4;
          if (r >= 0xD800 && r < 0xDC00) {
            int32_t low = end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u' ? Hex4(p_ + 2) : -1;
            if (low >= 0xDC00 && low < 0xE000) {
              p_ += 6;
              AppendUTF8(out, 0x10000 + ((static_cast<uint32_t>(r) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00));
            } else {
              if (whole_text_) return LoneSurrogate();
              AppendUTF8(out, 0xFFFD);
            }
          } else if (r >= 0xDC00 && r < 0xE000) {
            if (whole_text_) return LoneSurrogate();
            AppendUTF8(out, 0xFFFD);
          } else {
            AppendUTF8(out, static_cast<uint32_t>(r));
          }
          break;
        }
        default:
          --p_;
          return Unexpected("in string escape code");
      }
    }
  }

  // How far the reader goes between two offers to give back what it has read
  // of the text.
  static constexpr ptrdiff_t kReleaseStep = ptrdiff_t{1} << 20;

  const char* p_;
  const char* end_;
  const char* next_release_;
  SaxReader& sax_;
  bool whole_text_;
  std::string key_;
};

}  // namespace

ReadResult ReadInto(std::string_view text, Slot root, std::string* error, ReadMode mode) {
  SaxReader reader(root, mode == ReadMode::kKeepGoing);
  ReadResult result;
  result.ok = Lexer(text, reader, mode != ReadMode::kFirstValue).Run();
  result.passed_over = reader.passed_over();
  if (!result.ok && error) *error = reader.error().empty() ? "unexpected end of JSON input" : reader.error();
  return result;
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
  Value v;
  if (!ReadInto(text, Slot{&v, &ValueOps::kOps, {}}, error).ok) return std::nullopt;
  return v;
}

bool IsValid(std::string_view text) { return ReadInto(text, Slot{nullptr, &kSkipOps, {}}, nullptr, ReadMode::kWholeText).ok; }

}  // namespace qi::platform::json
