// The client of the API tag open_stacks: one method per operation, in byte order
// of their names, then SetTransport.
#pragma once

#include "platform/runtime/operation.h"

namespace qi::client::open_stacks {

#define QI_OPEN_STACKS_OPERATIONS(AUTH, NOAUTH)

QI_TAG_CLIENT_DECLARE("open_stacks", QI_OPEN_STACKS_OPERATIONS)

}  // namespace qi::client::open_stacks
