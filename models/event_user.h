// The user who caused an event.
#pragma once

#include "models/model.h"

namespace qi::models {

// Only UserID is required. Email and Name are plain text: left out of the written JSON when empty,
// and never reported missing.
struct EventUser : Record<EventUser> {
  std::string Email;
  std::string Name;
  std::optional<std::string> UserID;

  static constexpr std::string_view kName = "EventUser";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Email, "email", kOptional),
        QI_FIELD(Name, "name", kOptional),
        QI_FIELD(UserID, "userID", kRequired),
    };
  }
};

}  // namespace qi::models
