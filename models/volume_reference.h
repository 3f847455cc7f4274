// One volume in a list.
#pragma once

#include "models/model.h"

namespace qi::models {

// Every member is std::optional, and all but BootVolume, DeleteOnTermination and QvmInstanceIDs
// are tagged kRequired. That is more than in Volume, where DiskType, State and Wwn are plain
// kOptional strings and Bootable and Shareable are kOptional.
struct VolumeReference : Record<VolumeReference> {
  std::optional<bool> BootVolume;
  std::optional<bool> Bootable;
  std::optional<DateTime> CreationDate;
  std::optional<bool> DeleteOnTermination;
  std::optional<std::string> DiskType;
  // The one member that Volume lacks, keyed "href" as in TaskReference.
  std::optional<std::string> Href;
  std::optional<DateTime> LastUpdateDate;
  std::optional<std::string> Name;
  // Tagged kAlways, as in Volume. The outer std::optional keeps an unset list apart from an empty
  // one.
  std::optional<std::vector<std::string>> QvmInstanceIDs;
  std::optional<bool> Shareable;
  std::optional<double> Size;
  std::optional<std::string> State;
  std::optional<std::string> VolumeID;
  std::optional<std::string> Wwn;

  static constexpr std::string_view kName = "VolumeReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(BootVolume, "bootVolume", kOptional),
        QI_FIELD(Bootable, "bootable", kRequired),
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(DeleteOnTermination, "deleteOnTermination", kOptional),
        QI_FIELD(DiskType, "diskType", kRequired),
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(QvmInstanceIDs, "qvmInstanceIDs", kAlways),
        QI_FIELD(Shareable, "shareable", kRequired),
        QI_FIELD(Size, "size", kRequired),
        QI_FIELD(State, "state", kRequired),
        QI_FIELD(VolumeID, "volumeID", kRequired),
        QI_FIELD(Wwn, "wwn", kRequired),
    };
  }
};

}  // namespace qi::models
