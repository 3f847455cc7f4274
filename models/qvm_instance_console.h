// The address of a virtual server's console.
#pragma once

#include "models/model.h"

namespace qi::models {

struct QVMInstanceConsole : Record<QVMInstanceConsole> {
  std::optional<std::string> ConsoleURL;

  static constexpr std::string_view kName = "QVMInstanceConsole";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ConsoleURL, "consoleURL", kRequired),
    };
  }
};

}  // namespace qi::models
