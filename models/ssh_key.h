// One SSH key of a tenant.
#pragma once

#include "models/model.h"

namespace qi::models {

// CreationDate is tagged kOptional, while Name and SSHKey are tagged kRequired; all three are
// std::optional.
struct SSHKey : Record<SSHKey> {
  std::optional<DateTime> CreationDate;
  std::optional<std::string> Name;
  // This member has the same name as the struct it belongs to, and is keyed "sshKey".
  std::optional<std::string> SSHKey;

  static constexpr std::string_view kName = "SSHKey";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(CreationDate, "creationDate", kOptional),
        QI_FIELD(Name, "name", kRequired),
        QI_FIELD(SSHKey, "sshKey", kRequired),
    };
  }
};

}  // namespace qi::models
