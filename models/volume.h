// One volume.
#pragma once

#include "models/model.h"

namespace qi::models {

// Five std::optional members are tagged kRequired: CreationDate, LastUpdateDate, Name, Size and
// VolumeID. DiskType, State and Wwn are plain strings tagged kOptional, so an unset one reads as
// an empty string.
struct Volume : Record<Volume> {
  std::optional<bool> BootVolume;
  std::optional<bool> Bootable;
  std::optional<DateTime> CreationDate;
  std::optional<bool> DeleteOnTermination;
  std::string DiskType;
  std::optional<DateTime> LastUpdateDate;
  std::optional<std::string> Name;
  // Tagged kAlways. The list can hold several ids, and std::optional keeps an unset list apart
  // from an empty one.
  std::optional<std::vector<std::string>> QvmInstanceIDs;
  std::optional<bool> Shareable;
  // A std::optional double tagged kRequired. In UpdateVolume, Size is a plain double that starts
  // at 0 instead.
  std::optional<double> Size;
  std::string State;
  std::optional<std::string> VolumeID;
  std::string Wwn;

  static constexpr std::string_view kName = "Volume";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(BootVolume, "bootVolume", kOptional),
        QI_FIELD(Bootable, "bootable", kOptional),
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(DeleteOnTermination, "deleteOnTermination", kOptional),
        QI_FIELD(DiskType, "diskType", kOptional),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kRequired),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(QvmInstanceIDs, "qvmInstanceIDs", kAlways),
        QI_FIELD(Shareable, "shareable", kOptional),
        QI_FIELD(Size, "size", kRequired),
        QI_FIELD(State, "state", kOptional),
        QI_FIELD(VolumeID, "volumeID", kRequired),
        QI_FIELD(Wwn, "wwn", kOptional),
    };
  }
};

}  // namespace qi::models
