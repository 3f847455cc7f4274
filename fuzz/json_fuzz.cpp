// The JSON reader: any text either fails with a reason, or reads a value that
// the writer turns back into a text reading as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace json = qi::platform::json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto value = json::Parse(text, &error);
  if (!value) {
    if (error.empty()) std::abort();
    return 0;
  }
  const json::WriteOptions forms[] = {{0, true, false}, {4, false, true}};
  for (const auto& options : forms) {
    auto written = json::Write(*value, options);
    if (!written) std::abort();  // every number read has a JSON form
    auto again = json::Parse(*written);
    if (!again) std::abort();
    // Sorting writes a repeated key once, so only the declared order must
    // give back the very same value.
    if (!options.sort_keys && !(*again == *value)) std::abort();
  }
  return 0;
}
