/*
 * Cleans up and prints free-form JSON values. DedupeKeys rewrites objects in place, children
 * first, and WriteSorted renders the result as indented text with sorted keys.
 */
#include "sdk/configuration/values.h"

#include <unordered_map>

namespace qi::sdk::configuration {

namespace json = platform::json;

void DedupeKeys(json::Value& v) {
  if (v.is_array()) {
    for (auto& item : v.array()) DedupeKeys(item);
    return;
  }
  if (!v.is_object()) return;
  json::Value::Object unique;
  std::unordered_map<std::string, size_t> index;
  for (auto& [key, value] : v.object()) {
    DedupeKeys(value);
    // index holds each key's slot in unique. For {"a":1,"b":2,"a":3} the second "a" finds slot 0,
    // so the result is {"a":3,"b":2}.
    auto [it, inserted] = index.emplace(key, unique.size());
    if (inserted) {
      unique.emplace_back(key, std::move(value));
    } else {
      unique[it->second].second = std::move(value);
    }
  }
  v.object() = std::move(unique);
}

std::optional<std::string> WriteSorted(const json::Value& v) {
  json::WriteOptions options;
  options.indent = 2;
  options.sort_keys = true;
  return json::Write(v, options);
}

}  // namespace qi::sdk::configuration
