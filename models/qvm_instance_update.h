// The request that changes one virtual server; unset or zero members are not sent.
#pragma once

#include "models/model.h"
#include "models/pin_policy.h"
#include "models/software_licenses.h"

namespace qi::models {

// Every member is kOptional, so an empty object is valid and writes back as {}.
struct QVMInstanceUpdate : Record<QVMInstanceUpdate> {
  // A zero-default double: 0 is left out on write, just like an unset value.
  double Memory = 0;
  // Optional: false is sent, while a null read is dropped.
  std::optional<bool> Migratable;
  std::string PinPolicy;
  // A plain string. An empty value is left out and skips the enum check, while "Dedicated" is
  // written and fails.
  std::string ProcType;
  double Processors = 0;
  std::string SapProfileID;
  std::string ServerName;
  std::optional<::qi::models::SoftwareLicenses> SoftwareLicenses;

  static constexpr std::string_view kProcTypeValues[] = {"dedicated", "shared", "capped"};

  static constexpr std::string_view kName = "QVMInstanceUpdate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Memory, "memory", kOptional),
        QI_FIELD(Migratable, "migratable", kOptional),
        QI_FIELD(PinPolicy, "pinPolicy", kOptional, Enum(::qi::models::PinPolicy::kValues)),
        QI_FIELD(ProcType, "procType", kOptional, Enum(kProcTypeValues)),
        QI_FIELD(Processors, "processors", kOptional),
        QI_FIELD(SapProfileID, "sapProfileID", kOptional),
        QI_FIELD(ServerName, "serverName", kOptional),
        QI_FIELD(SoftwareLicenses, "softwareLicenses", kOptional),
    };
  }
};

}  // namespace qi::models
