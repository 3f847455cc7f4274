// The service broker's build information.
#pragma once

#include "models/model.h"

namespace qi::models {

// All four members are plain strings tagged kOptional, so an absent value reads as empty.
struct Version : Record<Version> {
  std::string BuildDate;
  // Read and written under the key "goVersion", not a key that follows the member name as the
  // other three do.
  std::string RuntimeVersion;
  std::string Hostname;
  std::string Version;

  static constexpr std::string_view kName = "Version";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(BuildDate, "buildDate", kOptional),
        QI_FIELD(RuntimeVersion, "goVersion", kOptional),
        QI_FIELD(Hostname, "hostname", kOptional),
        QI_FIELD(Version, "version", kOptional),
    };
  }
};

}  // namespace qi::models
