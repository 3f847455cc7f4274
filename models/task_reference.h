// The reference to a task.
#pragma once

#include "models/model.h"

namespace qi::models {

// Both members are std::optional and tagged kRequired. "taskID" is the same key Task uses for its
// own TaskID.
struct TaskReference : Record<TaskReference> {
  std::optional<std::string> Href;
  std::optional<std::string> TaskID;

  static constexpr std::string_view kName = "TaskReference";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Href, "href", kRequired),
        QI_FIELD(TaskID, "taskID", kRequired),
    };
  }
};

}  // namespace qi::models
