// Semantic versions: major.minor.patch with optional pre-release and build
// parts ("1.2.3-beta.1+exp.sha.5114f85").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qi::plugin {

struct SemVer {
  uint64_t Major = 0;
  uint64_t Minor = 0;
  uint64_t Patch = 0;
  std::vector<std::string> Pre;
  std::vector<std::string> Build;

  // The canonical text form.
  std::string String() const;
};

// nullopt when text is not a semantic version (no "v" prefix, no leading
// zeros in numbers, no empty parts).
std::optional<SemVer> ParseSemVer(std::string_view text);

}  // namespace qi::plugin
