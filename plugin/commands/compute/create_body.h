// The request body of instance-create, built from the options of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/qvm_instance_create.h"
#include "platform/cli/cli.h"

namespace qi::plugin::commands::compute {

namespace cli = platform::cli;

// The body instance-create sends for the flags of a run and the instance
// name; or the English text of the first check that fails.
struct CreateBody {
  std::optional<models::QVMInstanceCreate> body;
  std::string failure;
};
CreateBody BuildCreateBody(const cli::Context& run, const std::string& name);

// The users count of the FYN licence: the number when it is whole and below
// one million in magnitude, else 0.
int64_t LicenceUsers(double number);

}  // namespace qi::plugin::commands::compute
