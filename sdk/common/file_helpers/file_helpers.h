// Small file-system helpers shared by the configuration code.
#pragma once

#include <string>

namespace qi::sdk::common::file_helpers {

// True when the file system gives a status for path, whatever kind of entry it
// is (file, directory, ...); false for a missing path and for every failure.
bool FileExists(const std::string& path);

}  // namespace qi::sdk::common::file_helpers
