// The values the service accepted for a change of a virtual server.
#pragma once

#include "models/model.h"
#include "models/pin_policy.h"

namespace qi::models {

// All members are kOptional, and zero or empty values are left out. StatusURL is read and written
// under the key "statusUrl".
struct QVMInstanceUpdateResponse : Record<QVMInstanceUpdateResponse> {
  double Memory = 0;
  // Checked against the shared PinPolicy values by exact match. "medium" reads and writes back
  // unchanged but fails validation.
  std::string PinPolicy;
  std::string ProcType;
  double Processors = 0;
  std::string ServerName;
  std::string StatusURL;

  static constexpr std::string_view kProcTypeValues[] = {"dedicated", "shared", "capped"};

  static constexpr std::string_view kName = "QVMInstanceUpdateResponse";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Memory, "memory", kOptional),
        QI_FIELD(PinPolicy, "pinPolicy", kOptional, Enum(::qi::models::PinPolicy::kValues)),
        QI_FIELD(ProcType, "procType", kOptional, Enum(kProcTypeValues)),
        QI_FIELD(Processors, "processors", kOptional),
        QI_FIELD(ServerName, "serverName", kOptional),
        QI_FIELD(StatusURL, "statusUrl", kOptional),
    };
  }
};

}  // namespace qi::models
