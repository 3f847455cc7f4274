// The payload of every declared error status of the service's API.
#pragma once

#include <memory>

#include "models/error.h"

namespace qi::client {

using ErrorPayload = std::shared_ptr<models::Error>;

}  // namespace qi::client
