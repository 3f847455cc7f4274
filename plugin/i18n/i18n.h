// The plug-in's translate function: looks a text up by its English text in
// the catalogue of the chosen locale and fills "{{.Name}}" placeholders.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qi::plugin::i18n {

using Values = std::map<std::string, std::string>;

std::string T(std::string_view id);
std::string T(std::string_view id, const Values& values);

}  // namespace qi::plugin::i18n
