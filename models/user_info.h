// The user signed in to the service broker.
#pragma once

#include "models/model.h"

namespace qi::models {

struct UserInfo : Record<UserInfo> {
  std::optional<std::string> Email;
  std::optional<std::string> ID;
  // The one plain string here, tagged kOptional, so an absent image URL reads as an empty string.
  std::string ImageURL;
  // Tagged kAlways; std::optional keeps an unset list apart from an empty one.
  std::optional<std::vector<std::string>> MemberOf;
  std::optional<std::string> Name;

  static constexpr std::string_view kName = "UserInfo";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Email, "email", kRequired),
        QI_FIELD(ID, "id", kRequired),
        QI_FIELD(ImageURL, "imageURL", kOptional),
        QI_FIELD(MemberOf, "memberOf", kAlways),
        QI_FIELD(Name, "name", kRequired),
    };
  }
};

}  // namespace qi::models
