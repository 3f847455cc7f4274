// The error body of every declared error status of the service's API.
#pragma once

#include "models/model.h"

namespace qi::models {

struct Error : Record<Error> {
  int64_t Code = 0;
  std::string Description;
  std::string Error;
  std::string Message;

  static constexpr std::string_view kName = "Error";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Code, "code", kOptional),
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(Error, "error", kOptional),
        QI_FIELD(Message, "message", kOptional),
    };
  }
};

}  // namespace qi::models
