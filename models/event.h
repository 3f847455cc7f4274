// One event of a cloud instance: an action on one of its resources, with its
// level, message and the user who caused it.
#pragma once

#include "models/event_user.h"
#include "models/model.h"

namespace qi::models {

struct Event : Record<Event> {
  std::optional<std::string> Action;
  std::optional<std::string> EventID;
  std::optional<std::string> Level;
  std::optional<std::string> Message;
  std::optional<Object> Metadata;
  std::optional<std::string> Resource;
  std::optional<DateTime> Time;
  std::optional<int64_t> Timestamp;
  std::optional<EventUser> User;

  static constexpr std::string_view kLevelValues[] = {"notice", "info", "warning", "error"};

  static constexpr std::string_view kName = "Event";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Action, "action", kRequired),
        QI_FIELD(EventID, "eventID", kRequired),
        QI_FIELD(Level, "level", kRequired, Enum(kLevelValues)),
        QI_FIELD(Message, "message", kRequired),
        QI_FIELD(Metadata, "metadata", kOptional),
        QI_FIELD(Resource, "resource", kRequired),
        QI_FIELD(Time, "time", kRequired),
        QI_FIELD(Timestamp, "timestamp", kRequired),
        QI_FIELD(User, "user", kOptional),
    };
  }
};

}  // namespace qi::models
