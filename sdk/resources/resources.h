// The SDK's ten message catalogues, embedded gzip-compressed under the names
// "i18n/resources/<locale>.all.json", and each one's texts as the build read
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/i18n.h"

namespace qi::sdk::resources {

// The inflated catalogue of that name ("\" read as "/", letter case exact).
std::optional<std::string> Asset(std::string_view name, std::string* error);

// The texts of the catalogue of that name as the build read them, for
// platform::i18n::Store::AddTexts; nullopt for an unknown name.
std::optional<std::string_view> Texts(std::string_view name);

// The ten file names.
std::vector<std::string> AssetNames();

// The embedded files, compressed.
const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles();

}  // namespace qi::sdk::resources
