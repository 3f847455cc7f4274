// The texts the plug-in asks T for that no catalogue has, on purpose: the
// owner tables' headings, which read as English in every locale. Tests only.
#pragma once

#include <set>
#include <string>

namespace qi::plugin::resources::testing {

inline const std::set<std::string>& EnglishOnlyTexts() {
  static const std::set<std::string> texts = {"Email", "Glintbase IDs", "IsKvoer", "QVM Instance ID", "QVM Name"};
  return texts;
}

}  // namespace qi::plugin::resources::testing
