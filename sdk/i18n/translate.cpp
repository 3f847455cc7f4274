#include "sdk/i18n/translate.h"

namespace qi::sdk::i18n {

// English only for now.
std::string SDKTranslate(std::string_view id) { return std::string(id); }

std::string SDKTranslate(std::string_view id, const Values& values) {
  std::string out;
  size_t i = 0;
  while (i < id.size()) {
    size_t open = id.find("{{.", i);
    if (open == std::string_view::npos) break;
    size_t close = id.find("}}", open);
    if (close == std::string_view::npos) break;
    out.append(id.substr(i, open - i));
    auto it = values.find(std::string(id.substr(open + 3, close - open - 3)));
    out += it == values.end() ? "<no value>" : it->second;
    i = close + 2;
  }
  out.append(id.substr(i));
  return out;
}

}  // namespace qi::sdk::i18n
