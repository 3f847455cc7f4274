// The plug-in's ten message catalogues, embedded gzip-compressed under the
// names "plugin/i18n/resources/<locale>.all.json", and each one's texts as
// the build read them. Only the catalogue asked for is inflated, and nothing
// is cached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/i18n.h"

namespace qi::plugin::resources {

// The inflated catalogue of that name ("\" read as "/", letter case exact).
// Errors: "Asset %s not found", "Asset %s can't read by error: %v".
std::optional<std::string> Asset(std::string_view name, std::string* error);

// The texts of the catalogue of that name as the build read them, for
// platform::i18n::Store::AddTexts; nullopt for an unknown name.
std::optional<std::string_view> Texts(std::string_view name);

// The ten file names.
std::vector<std::string> AssetNames();

// The embedded files, compressed.
const std::vector<platform::i18n::EmbeddedFile>& EmbeddedFiles();

}  // namespace qi::plugin::resources
