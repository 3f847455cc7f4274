// The SSH keys of a tenant.
#pragma once

#include "models/model.h"
#include "models/ssh_key.h"

namespace qi::models {

struct SSHKeys : Record<SSHKeys> {
  std::optional<std::vector<std::optional<::qi::models::SSHKey>>> SSHKeys;

  static constexpr std::string_view kName = "SSHKeys";
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(SSHKeys, "sshKeys", kRequired),
    };
  }
};

}  // namespace qi::models
