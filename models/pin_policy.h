// The pin policy of a virtual server: one text out of "none", "soft", "hard".
// Records carry it as a text member checked against PinPolicy::kValues; a
// failure of the text alone has no name, and the holding record names it
// after its member.
#pragma once

#include "models/model.h"

namespace qi::models {

struct PinPolicy {
  static constexpr std::string_view kValues[] = {"none", "soft", "hard"};

  // Nothing when value is one of kValues (the empty text is not), else a
  // nameless enumeration failure.
  static ValidationResult Validate(std::string_view value, const FormatRegistry* formats = nullptr) {
    (void)formats;
    for (auto v : kValues)
      if (v == value) return nullptr;
    return ValidationFailure::Enum("", "body", value, kValues);
  }
};

}  // namespace qi::models
