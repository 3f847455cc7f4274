// The record engine's own JSON scanner over the records the commands read
// most. A free-form read must agree with the JSON layer; a record read must
// leave a record that validates and writes without crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "models/models.h"

namespace models = qi::models;
namespace json = qi::platform::json;

namespace {

template <class T>
void Read(std::string_view text) {
  T record;
  std::string error;
  if (!models::ReadJSON(text, record, &error)) {
    if (error.empty()) std::abort();
    return;
  }
  (void)record.Validate();
  (void)models::ToJSON(record);
}

void ReadFreeForm(std::string_view text) {
  models::Object value;
  std::string error;
  bool ok = models::ReadJSON(text, value, &error);
  auto theirs = json::Parse(text);
  if (ok != theirs.has_value()) std::abort();
  if (ok && models::ToJSON(value) != models::ToJSON(*theirs)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0: ReadFreeForm(text); break;
    case 1: Read<models::QVMInstance>(text); break;
    case 2: Read<models::QVMInstances>(text); break;
    case 3: Read<models::Volumes>(text); break;
    case 4: Read<models::Snapshots>(text); break;
    case 5: Read<models::Tenant>(text); break;
    case 6: Read<models::Error>(text); break;
    default: {
      models::InstancesResponse page;
      std::string error;
      if (!models::ReadJSON(text, page, &error) && error.empty()) std::abort();
      break;
    }
  }
  return 0;
}
