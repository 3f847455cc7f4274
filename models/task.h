// A background task of a cloud instance.
#pragma once

#include "models/model.h"

namespace qi::models {

// All nine members are std::optional and tagged kRequired, so any of them can be tested for being
// unset rather than compared with an empty value. Keys are camelCase with an "ID" suffix, such as
// "cloudInstanceID".
struct Task : Record<Task> {
  std::optional<std::string> CloudInstanceID;
  std::optional<std::string> ComponentID;
  std::optional<std::string> ComponentType;
  // Both dates are std::optional<DateTime>, unlike Snapshot, whose dates are plain DateTime
  // members tagged kAlways.
  std::optional<DateTime> CreationDate;
  std::optional<DateTime> LastUpdateDate;
  std::optional<std::string> Operation;
  std::optional<std::string> Status;
  std::optional<std::string> StatusDetail;
  std::optional<std::string> TaskID;

  static constexpr std::string_view kName = "Task";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CloudInstanceID, "cloudInstanceID", kRequired),
        QI_FIELD(ComponentID, "componentID", kRequired),
        QI_FIELD(ComponentType, "componentType", kRequired),
        QI_FIELD(CreationDate, "creationDate", kRequired),
        QI_FIELD(LastUpdateDate, "lastUpdateDate", kRequired),
        QI_FIELD(Operation, "operation", kRequired),
        QI_FIELD(Status, "status", kRequired),
        QI_FIELD(StatusDetail, "statusDetail", kRequired),
        QI_FIELD(TaskID, "taskID", kRequired),
    };
  }
};

}  // namespace qi::models
