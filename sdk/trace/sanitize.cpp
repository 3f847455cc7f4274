#include <array>

#include "sdk/trace/trace.h"

#include "platform/ascii/ascii.h"
#include "platform/json/json.h"
#include "platform/url/url.h"

namespace qi::sdk::trace {
namespace {

// Words that make a form field or JSON member a credential, in any letter
// case and anywhere in its name.
// The codes of a device sign-in are as good as a token to whoever reads them
// first.
constexpr std::array<std::string_view, 9> kCredentialWords = {
    "password", "token", "apikey", "passcode", "secret", "devicecode", "device_code", "usercode", "user_code"};

// Header lines whose whole value is a credential (names as dumps write them).
constexpr std::array<std::string_view, 4> kCredentialHeaders = {"Authorization", "Cookie", "Set-Cookie", "X-Api-Key"};
// Every header whose name starts so is a credential too, and so is every
// header whose name is a credential name (X-Secret-Key, X-Amz-Security-Token).
constexpr std::string_view kAuthHeaderPrefix = "X-Auth";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether a field or member name names a credential. A name in which the
// word is followed by "_type" (token_type) names the kind of a credential,
// not the credential itself.
bool IsCredentialName(std::string_view name) {
  std::string lower = platform::ascii::Lower(name);
  for (std::string_view word : kCredentialWords) {
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      if (std::string_view(lower).substr(at + word.size()).starts_with("_type")) continue;
      return true;
    }
  }
  return false;
}

// The text of a JSON string's content with its escapes read: enough to see
// the letters of a member name however they were written.
std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    char e = raw[++i];
    if (e == 'u' && i + 4 < raw.size()) {
      unsigned cp = 0;
      bool hex = true;
      for (size_t k = 1; k <= 4 && hex; ++k) {
        char h = platform::ascii::Lower(raw[i + k]);
        hex = (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f');
        cp = cp * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : h - 'a' + 10);
      }
      if (hex && cp < 0x80) {
        out += static_cast<char>(cp);
        i += 4;
        continue;
      }
    }
    out += e;
  }
  return out;
}

// Whether the text can be a header's name: one or more characters that HTTP
// allows in a name.
bool IsHeaderName(std::string_view name) {
  for (char c : name) {
    if (!platform::url::IsTokenChar(static_cast<unsigned char>(c))) return false;
  }
  return !name.empty();
}

// Header lines of credentials keep their name and get the mask as their
// whole value; the rest of the line goes, a carriage return included.
std::string MaskHeaders(std::string_view text, std::string_view mask) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(start, end - start);
    size_t name_end = std::string_view::npos;
    for (std::string_view name : kCredentialHeaders) {
      if (line.starts_with(name) && line.substr(name.size()).starts_with(": ")) name_end = name.size();
    }
    size_t colon = line.find(": ");
    if (name_end == std::string_view::npos && colon != std::string_view::npos) {
      std::string_view name = line.substr(0, colon);
      bool blank = false;
      for (char c : name) blank = blank || IsBlank(c);
      if ((name.starts_with(kAuthHeaderPrefix) && !blank) || (IsHeaderName(name) && IsCredentialName(name))) {
        name_end = colon;
      }
    }
    if (name_end == std::string_view::npos) {
      out.append(line);
    } else {
      out.append(line.substr(0, name_end));
      out += ": ";
      out.append(mask);
    }
    if (nl == std::string_view::npos) break;
    out += '\n';
    start = nl + 1;
  }
  return out;
}

// Characters that end a form field's name when read backwards from its "=".
bool EndsFieldName(char c) {
  switch (c) {
    case '&': case '?': case '=': case ';': case ',': case '"': case '\'': case '{': case '}':
    case '(': case ')': case '<': case '>': case '/': case ':':
      return true;
    default:
      return IsBlank(c);
  }
}

// Form and query fields: the value of a credential field, up to the next
// "&" or the end of the whole text, becomes the mask.
std::string MaskFormFields(std::string_view text, std::string_view mask) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  size_t from = 0;
  for (size_t eq = text.find('=', from); eq != std::string_view::npos; eq = text.find('=', from)) {
    size_t name_start = eq;
    while (name_start > copied && !EndsFieldName(text[name_start - 1])) --name_start;
    from = eq + 1;
    if (!IsCredentialName(text.substr(name_start, eq - name_start))) continue;
    size_t amp = text.find('&', eq + 1);
    size_t value_end = amp == std::string_view::npos ? text.size() : amp;
    out.append(text.substr(copied, eq + 1 - copied));
    out.append(mask);
    copied = value_end;
    from = value_end;
  }
  out.append(text.substr(copied));
  return out;
}

// The position of the quote that closes the JSON string whose opening quote
// is at open, or npos when the text ends first.
size_t StringEnd(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

size_t SkipBlanks(std::string_view text, size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// Whether the quote at i is escaped by the backslashes before it.
bool Escaped(std::string_view text, size_t i) {
  size_t n = 0;
  while (i > n && text[i - n - 1] == '\\') ++n;
  return n % 2 == 1;
}

// Characters that end a JSON value that is neither a string, an array nor
// an object (a number, true, false, null), and so cannot start one.
bool EndsScalar(char c) { return c == ',' || c == '}' || c == ']' || c == '\n' || c == '\r'; }

// One past the end of the JSON value that starts at start, or npos when the
// text ends first. A string ends at its closing quote; an array or object at
// the bracket that closes it, with brackets inside strings skipped; anything
// else at the separator or line end after it, without the blanks before
// that. Nesting deeper than a JSON reader takes counts as no end.
size_t ValueEnd(std::string_view text, size_t start) {
  char first = text[start];
  if (first == '"') {
    size_t close = StringEnd(text, start);
    return close == std::string_view::npos ? close : close + 1;
  }
  if (first != '[' && first != '{') {
    size_t end = start;
    while (end < text.size() && !EndsScalar(text[end])) ++end;
    while (end > start && IsBlank(text[end - 1])) --end;
    return end;
  }
  std::string open;  // the brackets still open, the innermost last
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = StringEnd(text, i);
      if (i == std::string_view::npos) break;
    } else if (c == '[' || c == '{') {
      if (open.size() == platform::json::kMaxDepth) break;
      open += c;
    } else if ((c == ']' && open.back() == '[') || (c == '}' && open.back() == '{')) {
      open.pop_back();
      if (open.empty()) return i + 1;
    }
  }
  return std::string_view::npos;
}

// JSON members: a credential member gets the mask, as a string, in place of
// its whole value, whatever its type: a string with its escaped quotes and
// commas, an array or object with everything nested in it. A value cut off
// by the end of the text is masked to the end. Every quote is tried as the
// start of a member name, so text before a body that is not JSON cannot hide
// a member from the mask.
std::string MaskJSONMembers(std::string_view text, std::string_view mask) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  size_t open = text.find('"');
  while (open != std::string_view::npos && open < text.size()) {
    if (Escaped(text, open)) {
      open = text.find('"', open + 1);
      continue;
    }
    size_t close = StringEnd(text, open);
    if (close == std::string_view::npos) break;
    size_t colon = SkipBlanks(text, close + 1);
    size_t value = colon < text.size() && text[colon] == ':' ? SkipBlanks(text, colon + 1) : text.size();
    if (value >= text.size() || EndsScalar(text[value]) ||
        !IsCredentialName(Unescape(text.substr(open + 1, close - open - 1)))) {
      open = close;  // the closing quote may open the next name
      continue;
    }
    size_t value_end = ValueEnd(text, value);
    out.append(text.substr(copied, close + 1 - copied));
    out += ":\"";
    out.append(mask);
    out += '"';
    if (value_end == std::string_view::npos) return out;
    copied = value_end;
    open = text.find('"', copied);
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

// JSON members before form fields: a form-like "name=" inside one JSON
// string must not end its mask inside the value of a later member.
std::string Sanitize(std::string_view text) {
  std::string out = MaskHeaders(text, kPrivateDataPlaceholder);
  out = MaskJSONMembers(out, kPrivateDataPlaceholder);
  return MaskFormFields(out, kPrivateDataPlaceholder);
}

}  // namespace qi::sdk::trace
