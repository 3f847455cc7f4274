// The SDK's own translate function for its few texts ("OK", "FAILED", trace
// headings, token and prompt errors).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qi::sdk::i18n {

using Values = std::map<std::string, std::string>;

std::string SDKTranslate(std::string_view id);
std::string SDKTranslate(std::string_view id, const Values& values);

}  // namespace qi::sdk::i18n
