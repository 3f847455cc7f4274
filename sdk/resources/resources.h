// The SDK's ten message catalogues, embedded gzip-compressed under the names
// "i18n/resources/<locale>.all.json".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/i18n.h"

namespace qi::sdk::resources {

// The inflated catalogue of that name ("\" read as "/", letter case exact).
std::optional<std::string> Asset(std::string_view name, std::string* error);

// The ten file names.
std::vector<std::string> AssetNames();

// The embedded files, compressed.
const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles();

}  // namespace qi::sdk::resources
