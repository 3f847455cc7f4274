/*
 * Escapes and unescapes URL texts, builds and reads query strings, puts header names in canonical
 * form and splits URLs into their parts. The escape functions share IsUnreserved and AppendEscaped
 * and differ only in which extra bytes they keep, and both unescape functions run through
 * Unescape, differing only in how '+' is read. Parse cuts off the fragment, then the scheme, then
 * the authority, and re-escapes path and query byte by byte so the stored fields are ready to
 * send.
 */
#include "platform/url/url.h"

#include "platform/ascii/ascii.h"

namespace qi::platform::url {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// High nibble first, upper-case hex: 0xC3 gives "%C3".
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

std::optional<std::string> Unescape(std::string_view s, bool plus_is_blank) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '%') {
      // A '%' needs two more bytes: for "a%4", i is 1 and i + 2 equals the size 3, so it fails.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = ascii::HexValue(s[i + 1]);
      int lo = ascii::HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && plus_is_blank) {
      out += ' ';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Only bytes below 0x20 and DEL; bytes of 0x80 and above pass here and are escaped later.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Bytes that may stand unescaped in a path or query of a request target.
bool IsTargetChar(unsigned char c, bool query) {
  if (IsUnreserved(c)) return true;
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+':
    case ',': case ';': case '=': case ':': case '@': case '/': case '%':
      return true;
    // Parse cuts the path at the first '?', so a '?' is only ever met in the query.
    case '?':
      return query;
    default:
      return false;
  }
}

bool IsHostChar(unsigned char c) {
  if (IsUnreserved(c)) return true;
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+':
    // ':' and the brackets let a port and a bracketed address through; '/' and '?' end the
    // authority before this check.
    case ',': case ';': case '=': case ':': case '[': case ']': case '%':
      return true;
    default:
      return false;
  }
}

std::string ParseError(std::string_view text, std::string_view reason) {
  std::string out = "parse \"";
  out.append(text);
  out += "\": ";
  out.append(reason);
  return out;
}

}  // namespace

std::string QueryEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      // '+' is not unreserved, so it becomes "%2B" and QueryUnescape can tell it apart from a
      // blank.
      out += '+';
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::optional<std::string> QueryUnescape(std::string_view s) { return Unescape(s, true); }

std::string PathEscape(std::string_view segment) {
  // Only these exact segments are special; "..." and "../x" go through the loop, where '/' is
  // escaped.
  if (segment == ".") return "%2E";
  if (segment == "..") return "%2E%2E";
  std::string out;
  out.reserve(segment.size());
  for (unsigned char c : segment) {
    bool keep = IsUnreserved(c) || c == '$' || c == '&' || c == '+' || c == ':' || c == '=' || c == '@';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::optional<std::string> PathUnescape(std::string_view s) { return Unescape(s, false); }

std::string Encode(const Values& values) {
  std::string out;
  for (const auto& [name, list] : values) {
    std::string key = QueryEscape(name);
    for (const auto& value : list) {
      // The separator goes before every pair except the first; a name with an empty value list
      // contributes nothing.
      if (!out.empty()) out += '&';
      out += key;
      out += '=';
      out += QueryEscape(value);
    }
  }
  return out;
}

Values ParseQuery(std::string_view query) {
  Values values;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // An empty pair, as from "&&", is skipped, and a pair containing ';' anywhere, such as
    // "semi=1;2", is dropped whole.
    if (pair.empty() || pair.find(';') != std::string_view::npos) continue;
    size_t eq = pair.find('=');
    auto name = QueryUnescape(pair.substr(0, eq));
    // Without '=', eq is npos, so the name is the whole pair and the value is empty.
    auto value = QueryUnescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value) continue;
    values[*name].push_back(std::move(*value));
  }
  return values;
}

bool IsTokenChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

std::string CanonicalHeaderKey(std::string_view name) {
  // Any byte outside the token set, as in "bad name" or a non-ASCII name, returns the input
  // untouched; an empty name comes back empty.
  for (unsigned char c : name) {
    if (!IsTokenChar(c)) return std::string(name);
  }
  std::string out(name);
  bool upper = true;
  for (char& ch : out) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (upper && c >= 'a' && c <= 'z') {
      ch = static_cast<char>(c - 'a' + 'A');
    } else if (!upper && c >= 'A' && c <= 'Z') {
      ch = static_cast<char>(c - 'A' + 'a');
    }
    // Only a '-' makes the next letter upper case: "a_b" gives "A_b", and "1abc" stays as is
    // because the digit leaves the next letter lower.
    upper = c == '-';
  }
  return out;
}

std::string URL::String() const {
  std::string out;
  if (!scheme.empty()) {
    out += scheme;
    out += "://";
    out += host;
  }
  out += path;
  if (!raw_query.empty()) {
    out += '?';
    out += raw_query;
  }
  return out;
}

std::string RequestTarget(std::string_view path, std::string_view raw_query) {
  std::string out = path.empty() ? std::string("/") : std::string(path);
  if (!raw_query.empty()) {
    out += '?';
    out.append(raw_query);
  }
  return out;
}

std::optional<URL> Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string_view reason) -> std::optional<URL> {
    if (error) *error = ParseError(text, reason);
    return std::nullopt;
  };
  // Checked on the whole text before any splitting, so a newline in the path or a CR LF in the
  // host fails here.
  for (unsigned char c : text) {
    if (IsControl(c)) return fail("invalid control character in URL");
  }
  URL u;
  std::string_view rest = text;
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    u.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  // Scheme: a letter, then letters, digits, "+", "-", "." up to ":".
  for (size_t i = 0; i < rest.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rest[i]);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter) continue;
    if (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) continue;
    // A ':' as the first byte, as in "::", is an error; any other stop byte ends the scan with no
    // scheme, so "/only/path" stays relative.
    if (c == ':') {
      if (i == 0) return fail("missing protocol scheme");
      u.scheme = std::string(rest.substr(0, i));
      for (char& ch : u.scheme) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      }
      rest = rest.substr(i + 1);
    }
    break;
  }
  if (rest.substr(0, 2) == "//") {
    rest = rest.substr(2);
    size_t end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // User information is dropped up to the last '@', so an '@' inside a password does not end it
    // early.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    for (unsigned char c : authority) {
      if (!IsHostChar(c)) {
        std::string reason = "invalid character \"";
        reason += static_cast<char>(c);
        reason += "\" in host name";
        return fail(reason);
      }
    }
    u.host = std::string(authority);
  }
  std::string_view path = rest;
  std::string_view query;
  bool has_query = false;
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    path = rest.substr(0, q);
    query = rest.substr(q + 1);
    has_query = true;
  }
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A valid escape is copied with its hex case kept, so "%2e" stays "%2e"; a broken one fails,
    // quoting at most three bytes, such as "%4" at the end.
    if (c == '%') {
      if (i + 2 >= path.size() || ascii::HexValue(path[i + 1]) < 0 ||
          ascii::HexValue(path[i + 2]) < 0) {
        std::string bad(path.substr(i, 3));
        return fail("invalid URL escape \"" + bad + "\"");
      }
      u.path.append(path.substr(i, 3));
      i += 2;
    } else if (IsTargetChar(c, false)) {
      u.path += static_cast<char>(c);
    } else {
      // Blanks, quotes and non-ASCII bytes become escapes: "é" in UTF-8 gives "%C3%A9".
      AppendEscaped(u.path, c);
    }
  }
  if (has_query) {
    for (size_t i = 0; i < query.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(query[i]);
      bool valid_percent = c == '%' && i + 2 < query.size() &&
                           ascii::HexValue(query[i + 1]) >= 0 &&
                           ascii::HexValue(query[i + 2]) >= 0;
      // Unlike in the path, a malformed '%' in the query does not fail but is escaped itself, so
      // "%zz" becomes "%25zz".
      if (c == '%' && !valid_percent) {
        u.raw_query += "%25";
      } else if (IsTargetChar(c, true)) {
        u.raw_query += static_cast<char>(c);
      } else {
        AppendEscaped(u.raw_query, c);
      }
    }
  }
  return u;
}

}  // namespace qi::platform::url
