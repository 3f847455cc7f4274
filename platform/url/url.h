// URL texts: query and form encoding, path-segment escaping, header-name
// canonical form and a small URL reader for absolute http(s) URLs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qi::platform::url {

// Query or form values: names in byte order, each with its values in the
// order they were added.
using Values = std::map<std::string, std::vector<std::string>>;

// Escapes a text for a query or form: A-Z a-z 0-9 - _ . ~ stay, a blank
// becomes "+", every other byte "%XX" (upper-case hex).
std::string QueryEscape(std::string_view s);
// The reverse of QueryEscape ("+" is a blank); nullopt on a malformed "%".
std::optional<std::string> QueryUnescape(std::string_view s);

// Escapes a text for use as one path segment: A-Z a-z 0-9 - _ . ~ and
// $ & + : = @ stay, every other byte becomes "%XX" (so "/" cannot split the
// segment). The segments "." and ".." become "%2E" and "%2E%2E", so that no
// value can climb out of the path it is placed in.
std::string PathEscape(std::string_view segment);
// The reverse of PathEscape ("+" stays "+"); nullopt on a malformed "%".
std::optional<std::string> PathUnescape(std::string_view s);

// name=value pairs joined by "&", names in byte order, values in their order,
// both QueryEscape'd. Empty values give "name=".
std::string Encode(const Values& values);

// Reads "a=1&b=2&a=3". Pairs that cannot be read (a malformed "%", a ";")
// are skipped; a pair without "=" has the empty value.
Values ParseQuery(std::string_view query);

// "content-type" -> "Content-Type", "crn" -> "Crn", "X-AUTH-USER-TOKEN" ->
// "X-Auth-User-Token". A name holding a blank or a byte that is not allowed
// in a header name is returned unchanged.
std::string CanonicalHeaderKey(std::string_view name);

// True for the bytes allowed in a header name (RFC 7230 token characters).
bool IsTokenChar(unsigned char c);

// The request target of a request line: the path ("/" when empty), then "?"
// and the query when there is one.
std::string RequestTarget(std::string_view path, std::string_view raw_query);

// A parsed URL. path and raw_query are in escaped form, ready to be sent.
struct URL {
  std::string scheme;     // lower case, without "://"; empty for a relative reference
  std::string host;       // host[:port] without user information
  std::string path;       // escaped path; may be empty
  std::string raw_query;  // without "?"
  std::string fragment;   // without "#", as written

  // scheme://host/path?query (the fragment is not part of a request).
  std::string String() const;
  // path?query, "/" when the path is empty.
  std::string RequestURI() const { return RequestTarget(path, raw_query); }
};

// Reads a URL such as "https://host:8443/a/b?c=d". Bytes that cannot stand
// in a path or query (blanks, quotes, non-ASCII) are escaped; control
// characters, a malformed "%" escape in the path, or a malformed scheme or
// host fail with an error of the form `parse "TEXT": REASON`.
std::optional<URL> Parse(std::string_view text, std::string* error = nullptr);

}  // namespace qi::platform::url
