// The request that creates one or more like virtual servers.
#pragma once

#include "models/model.h"
#include "models/pin_policy.h"
#include "models/qvm_instance_add_network.h"
#include "models/software_licenses.h"

namespace qi::models {

// Only imageID, memory, procType, processors and serverName are required. The two network lists
// and volumeIDs are kAlways: written as null when unset and never reported.
struct QVMInstanceCreate : Record<QVMInstanceCreate> {
  std::optional<std::string> ImageID;
  std::string KeyPairName;
  std::optional<double> Memory;
  std::optional<bool> Migratable;
  std::optional<std::vector<std::string>> NetworkIDs;
  // Each non-null element is validated, but only the first failing one adds its nested list. Null
  // entries pass.
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceAddNetwork>>> Networks;
  // A plain string checked against the shared PinPolicy::kValues by exact match, so "HARD" fails.
  std::string PinPolicy;
  std::optional<std::string> ProcType;
  std::optional<double> Processors;
  // Optional, so an empty string is written and fails the enum check against the three policy
  // values.
  std::optional<std::string> ReplicantAffinityPolicy;
  std::optional<std::string> ReplicantNamingScheme;
  // Zero means unset: a value of 0 is left out on write.
  double Replicants = 0;
  std::optional<std::string> ServerName;
  std::optional<::qi::models::SoftwareLicenses> SoftwareLicenses;
  std::string StorageType;
  std::string SysType;
  std::string UserData;
  std::optional<std::vector<std::string>> VolumeIDs;

  static constexpr std::string_view kProcTypeValues[] = {"dedicated", "shared", "capped"};
  // The same three values as the affinity policy of the multiple-create settings.
  static constexpr std::string_view kReplicantAffinityPolicyValues[] = {"affinity", "anti-affinity", "none"};
  // Matched exactly, so "middle" fails.
  static constexpr std::string_view kReplicantNamingSchemeValues[] = {"prefix", "suffix"};

  static constexpr std::string_view kName = "QVMInstanceCreate";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(ImageID, "imageID", kRequired),
        QI_FIELD(KeyPairName, "keyPairName", kOptional),
        QI_FIELD(Memory, "memory", kRequired),
        QI_FIELD(Migratable, "migratable", kOptional),
        QI_FIELD(NetworkIDs, "networkIDs", kAlways),
        QI_FIELD(Networks, "networks", kAlways),
        QI_FIELD(PinPolicy, "pinPolicy", kOptional, Enum(::qi::models::PinPolicy::kValues)),
        QI_FIELD(ProcType, "procType", kRequired, Enum(kProcTypeValues)),
        QI_FIELD(Processors, "processors", kRequired),
        QI_FIELD(ReplicantAffinityPolicy, "replicantAffinityPolicy", kOptional, Enum(kReplicantAffinityPolicyValues)),
        QI_FIELD(ReplicantNamingScheme, "replicantNamingScheme", kOptional, Enum(kReplicantNamingSchemeValues)),
        QI_FIELD(Replicants, "replicants", kOptional),
        QI_FIELD(ServerName, "serverName", kRequired),
        QI_FIELD(SoftwareLicenses, "softwareLicenses", kOptional),
        QI_FIELD(StorageType, "storageType", kOptional),
        QI_FIELD(SysType, "sysType", kOptional),
        QI_FIELD(UserData, "userData", kOptional),
        QI_FIELD(VolumeIDs, "volumeIDs", kAlways),
    };
  }
};

}  // namespace qi::models
