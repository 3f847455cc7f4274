// The request that clones a virtual server.
#pragma once

#include "models/model.h"
#include "models/qvm_instance_add_network.h"
#include "models/software_licenses.h"

namespace qi::models {

// Networks is required here, while volumeIDs is kAlways. It is written as null when unset but is
// never reported.
struct QVMInstanceClone : Record<QVMInstanceClone> {
  // A plain string, left out when empty.
  std::string KeyPairName;
  // An optional number, so an explicit 0 is written back, as the memory:0 round trip shows. The
  // zero-default doubles of the update record drop their zeros.
  std::optional<double> Memory;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceAddNetwork>>> Networks;
  // An optional string, so an empty value is written and then fails the enum check.
  std::optional<std::string> ProcType;
  std::optional<double> Processors;
  std::optional<::qi::models::SoftwareLicenses> SoftwareLicenses;
  std::optional<std::vector<std::string>> VolumeIDs;

  static constexpr std::string_view kProcTypeValues[] = {"dedicated", "shared", "capped"};

  static constexpr std::string_view kName = "QVMInstanceClone";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(KeyPairName, "keyPairName", kOptional),
        QI_FIELD(Memory, "memory", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(Networks, "networks", kRequired),
        QI_FIELD(ProcType, "procType", kOptional, Enum(kProcTypeValues)),
        QI_FIELD(Processors, "processors", kOptional),
        QI_FIELD(SoftwareLicenses, "softwareLicenses", kOptional),
        QI_FIELD(VolumeIDs, "volumeIDs", kAlways),
    };
  }
};

}  // namespace qi::models
