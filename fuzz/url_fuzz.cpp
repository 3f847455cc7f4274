// Query, form and path encoding: escaping is undone exactly by unescaping, an
// escaped path segment can never split or climb a path, a query written from
// read values reads back as the same values, and a URL that is read carries
// nothing in its path or query that could break a request line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/url/url.h"

namespace url = qi::platform::url;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool SafeInRequestLine(std::string_view s) {
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string query = url::QueryEscape(text);
  Check(SafeInRequestLine(query));
  Check(url::QueryUnescape(query) == std::string(text));

  const std::string segment = url::PathEscape(text);
  Check(SafeInRequestLine(segment));
  Check(segment.find('/') == std::string::npos && segment != "." && segment != "..");
  Check(url::PathUnescape(segment) == std::string(text));

  const url::Values values = url::ParseQuery(text);
  const std::string encoded = url::Encode(values);
  Check(SafeInRequestLine(encoded));
  Check(url::ParseQuery(encoded) == values);

  (void)url::CanonicalHeaderKey(text);
  if (auto parsed = url::Parse(text)) {
    Check(SafeInRequestLine(parsed->path) && SafeInRequestLine(parsed->raw_query));
    Check(SafeInRequestLine(parsed->RequestURI()));
  }
  return 0;
}
