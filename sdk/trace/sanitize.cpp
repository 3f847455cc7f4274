#include <re2/re2.h>

#include "sdk/trace/trace.h"

namespace qi::sdk::trace {
namespace {

// Compiled on first use only: start-up of a command that does not trace
// pays nothing.
struct Patterns {
  static RE2::Options Latin1() {
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingLatin1);  // every byte is one character
    o.set_log_errors(false);
    return o;
  }
  // Header lines of credentials (names as the dumps write them).
  RE2 header{R"((?m)^(Authorization|X-Auth\S*): .*)", Latin1()};
  // Form and query fields.
  RE2 form{R"((?i)(password|token|apikey|passcode|secret|device_?code|user_?code)=[^&]*(&|$))", Latin1()};
  // JSON members with a text value. The first form runs to the last quote
  // before the next comma that is not an escaped one; the second catches a
  // value that holds a comma, or a comma after an escaped quote, so no part
  // of a value is left in the clear. The codes of a device sign-in are as
  // good as a token to whoever reads them first.
  RE2 json{R"RE((?i)"([^"]*(password|token|apikey|secret|device_?code|user_?code)[^"_]*)":\s*(?:"[^,]*[^,\\]"|"(?:[^"\\]|\\.)*"))RE",
           Latin1()};
};

const Patterns& P() {
  static const Patterns patterns;
  return patterns;
}

}  // namespace

std::string Sanitize(std::string_view text) {
  const Patterns& p = P();
  std::string out(text);
  const std::string mask(kPrivateDataPlaceholder);
  RE2::GlobalReplace(&out, p.header, "\\1: " + mask);
  RE2::GlobalReplace(&out, p.form, "\\1=" + mask + "\\2");
  RE2::GlobalReplace(&out, p.json, "\"\\1\":\"" + mask + "\"");
  return out;
}

}  // namespace qi::sdk::trace
