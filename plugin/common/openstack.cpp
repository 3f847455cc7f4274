/*
 * Lists the broker's OpenStack registry with the run's bearer token and service instance, then
 * scans the entries in listed order for the first whose region equals the asked one.
 */
#include "plugin/common/openstack.h"

#include "client/open_stacks/open_stacks_client.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::common {

OpenStackLookup FindOpenStack(const UIWithContextAndClient& cmd, std::string_view region) {
  auto [listed, err] = cmd.Client.OpenStacks->ServiceBrokerOpenstacksGet(nullptr, utils::BearerTokenAndCRN(*cmd.Context));
  if (err) return {"", err};
  OpenStackLookup found;
  // A listing without payload or entry list is no failure: the id just stays empty.
  if (!listed || !listed->Payload || !listed->Payload->OpenStacks) return found;
  for (const auto& stack : *listed->Payload->OpenStacks) {
    if (stack && stack->Region && *stack->Region == region) {
      found.id = stack->ID.value_or("");
      break;
    }
  }
  return found;
}

}  // namespace qi::plugin::common
