// One virtual server in full.
#pragma once

#include "models/model.h"
#include "models/qvm_instance_fault.h"
#include "models/qvm_instance_health.h"
#include "models/qvm_instance_network.h"
#include "models/sap_profile_reference.h"
#include "models/src.h"
#include "models/software_licenses.h"

namespace qi::models {

// Reading an empty object and writing it back gives every kAlways and kRequired member: the dates
// as year one and the rest as null. Validation names only the twelve kRequired members as missing,
// in Fields() order.
struct QVMInstance : Record<QVMInstance> {
  // An element may be null, and a null entry survives a round trip. Elements are validated one by
  // one.
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceNetwork>>> Addresses;
  // kAlways, so an unset date is written as 0001-01-01T00:00:00.000Z. A date read as
  // 2020-01-02T03:04:05.120+02:00 comes back with the same offset and milliseconds.
  DateTime CreationDate;
  std::optional<double> DiskSize;
  std::optional<::qi::models::QVMInstanceFault> Fault;
  std::optional<::qi::models::QVMInstanceHealth> Health;
  std::optional<std::string> ImageID;
  // The four limits are zero-default doubles under kOptional. A value of 0 is not written, so 0
  // and an absent key read back alike.
  double Maxmem = 0;
  double Maxproc = 0;
  std::optional<double> Memory;
  // Optional, so an explicit false is written. An unset value is left out.
  std::optional<bool> Migratable;
  double Minmem = 0;
  double Minproc = 0;
  std::optional<std::vector<std::string>> NetworkIDs;
  std::optional<std::vector<std::optional<::qi::models::QVMInstanceNetwork>>> Networks;
  std::string OperatingSystem;
  std::optional<std::string> OsType;
  // No Enum is attached, so any text passes validation, as "whatever" does in the tests. An empty
  // string is not written.
  std::string PinPolicy;
  // Checked against kProcTypeValues by exact, case-sensitive match, so "Shared" fails.
  std::optional<std::string> ProcType;
  std::optional<double> Processors;
  double Progress = 0;
  std::optional<std::string> QvmInstanceID;
  // A nested record that fails, such as one lacking profileID, adds its own failure list. That
  // list follows the procType entry, in Fields() order.
  std::optional<::qi::models::SAPProfileReference> SapProfile;
  std::optional<std::string> ServerName;
  std::optional<::qi::models::SoftwareLicenses> SoftwareLicenses;
  // A list of lists. Inner lists may be empty or null, and both are kept on a round trip.
  std::optional<std::vector<std::optional<std::vector<std::optional<::qi::models::SRC>>>>> Srcs;
  std::optional<std::string> Status;
  std::optional<std::string> StorageType;
  std::string SysType;
  DateTime UpdatedDate;
  std::optional<std::vector<std::string>> VolumeIDs;

  // The three allowed procType spellings. The same three appear in the create, clone and update
  // records.
  static constexpr std::string_view kProcTypeValues[] = {"dedicated", "shared", "capped"};

  static constexpr std::string_view kName = "QVMInstance";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Addresses, "addresses", kAlways),
        QI_FIELD(CreationDate, "creationDate", kAlways),
        QI_FIELD(DiskSize, "diskSize", kRequired),
        QI_FIELD(Fault, "fault", kOptional),
        QI_FIELD(Health, "health", kOptional),
        QI_FIELD(ImageID, "imageID", kRequired),
        QI_FIELD(Maxmem, "maxmem", kOptional),
        QI_FIELD(Maxproc, "maxproc", kOptional),
        QI_FIELD(Memory, "memory", kRequired),
        QI_FIELD(Migratable, "migratable", kOptional),
        QI_FIELD(Minmem, "minmem", kOptional),
        QI_FIELD(Minproc, "minproc", kOptional),
        QI_FIELD(NetworkIDs, "networkIDs", kRequired),
        QI_FIELD(Networks, "networks", kAlways),
        QI_FIELD(OperatingSystem, "operatingSystem", kOptional),
        QI_FIELD(OsType, "osType", kRequired),
        QI_FIELD(PinPolicy, "pinPolicy", kOptional),
        QI_FIELD(ProcType, "procType", kRequired, Enum(kProcTypeValues)),
        QI_FIELD(Processors, "processors", kRequired),
        QI_FIELD(Progress, "progress", kOptional),
        QI_FIELD(QvmInstanceID, "qvmInstanceID", kRequired),
        QI_FIELD(SapProfile, "sapProfile", kOptional),
        QI_FIELD(ServerName, "serverName", kRequired),
        QI_FIELD(SoftwareLicenses, "softwareLicenses", kOptional),
        QI_FIELD(Srcs, "srcs", kAlways),
        QI_FIELD(Status, "status", kRequired),
        QI_FIELD(StorageType, "storageType", kRequired),
        QI_FIELD(SysType, "sysType", kOptional),
        QI_FIELD(UpdatedDate, "updatedDate", kAlways),
        QI_FIELD(VolumeIDs, "volumeIDs", kRequired),
    };
  }
};

}  // namespace qi::models
