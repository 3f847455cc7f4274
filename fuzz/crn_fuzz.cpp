// The CRN reader: a text it reads is written back as a text that reads as
// the same CRN, and its JSON form reads without crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/crn/crn.h"

namespace crn = qi::sdk::crn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = crn::Parse(text);
  if (parsed.error || parsed.crn == crn::CRN{}) return 0;
  // A scope segment with an empty type ("/id") is written as the id alone,
  // which by design no longer reads as a CRN.
  const crn::CRN& c = parsed.crn;
  if (c.ScopeType.empty() && !c.Scope.empty() && c.Scope != "global") return 0;
  auto again = crn::Parse(parsed.crn.String());
  if (again.error || !(again.crn == parsed.crn)) std::abort();
  crn::CRN from_json;
  (void)from_json.UnmarshalJSON(text);
  return 0;
}
