// A fault of a virtual server.
#pragma once

#include "models/model.h"

namespace qi::models {

// Created is kAlways, so {"code":7} reads back with the year-one date added. The other members are
// left out when zero or empty.
struct QVMInstanceFault : Record<QVMInstanceFault> {
  double Code = 0;
  DateTime Created;
  std::string Details;
  std::string Message;

  static constexpr std::string_view kName = "QVMInstanceFault";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Code, "code", kOptional),
        QI_FIELD(Created, "created", kAlways),
        QI_FIELD(Details, "details", kOptional),
        QI_FIELD(Message, "message", kOptional),
    };
  }
};

}  // namespace qi::models
