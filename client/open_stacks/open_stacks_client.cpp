/*
 * Defines the open_stacks client's methods from its operation list.
 */
#include "client/open_stacks/open_stacks_client.h"

namespace qi::client::open_stacks {

QI_TAG_CLIENT_DEFINE(QI_OPEN_STACKS_OPERATIONS)

}  // namespace qi::client::open_stacks
