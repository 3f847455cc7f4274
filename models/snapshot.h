// One snapshot of a virtual server's volumes.
#pragma once

#include "models/model.h"

namespace qi::models {

// The two dates are plain DateTime members tagged kAlways. Name, QvmInstanceID and SnapshotID are
// std::optional and tagged kRequired. Keys are camelCase, such as "creationDate".
struct Snapshot : Record<Snapshot> {
  std::string Action;
  DateTime CreationDate;
  std::string Description;
  DateTime LastUpdateDate;
  std::optional<std::string> Name;
  // Starts at 0 and has no unset state, so a record that carried no progress reads the same as one
  // at 0.
  int64_t PercentComplete = 0;
  std::optional<std::string> QvmInstanceID;
  std::optional<std::string> SnapshotID;
  std::string Status;
  // Maps one text to another for each entry. Being std::optional, an unset map stays apart from an
  // empty one.
  std::optional<std::map<std::string, std::string>> VolumeSnapshots;

  static constexpr std::string_view kName = "Snapshot";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Action, "action", kOptional),
        QI_FIELD(CreationDate, "creationDate", kAlways),
        QI_FIELD(Description, "description", kOptional),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kAlways),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(PercentComplete, "percentComplete", kOptional),
        QI_FIELD(QvmInstanceID, "qvmInstanceID", kRequired),
        QI_FIELD(SnapshotID, "snapshotID", kRequired),
        QI_FIELD(Status, "status", kOptional),
        QI_FIELD(VolumeSnapshots, "volumeSnapshots", kAlways),
    };
  }
};

}  // namespace qi::models
