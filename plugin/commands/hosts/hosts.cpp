/*
 * Runs the hidden host-owner command. It takes one hostname, finds the deployment that serves the
 * targeted region, asks the broker for that host, and prints either the host as JSON or a table of
 * its servers' owners. NewHosts wraps the terminal UI and plugin context in the shared
 * UI/context/client object that Hosts keeps by reference. HostCommands binds the command's row to
 * Hosts::Owner.
 */
#include "plugin/commands/hosts/hosts.h"

#include "client/open_stacks/open_stacks_client.h"
#include "plugin/commands/shared/owners.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::hosts {

using i18n::T;

Hosts NewHosts(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Hosts(common::NewUIWithContextAndClient(ui, context));
}

cli::MaybeError Hosts::Owner(cli::Context& run) {
  auto hostname = shared::OneArgument(run);
  // Exactly one argument is taken: the tests show two hostnames failing with this same message
  // before any request is sent.
  if (!hostname) return shared::Fail(*UI, "Hostname is required");
  // Under --json no progress line is printed, so standard output holds only the JSON.
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Getting owner information for qvm instances on host {{.Hostname}} under account "
                             "{{.AccountName}} as user {{.Username}}...",
                             {{"Hostname", *hostname}});
  auto region = utils::GetRegionZone(*Context);
  if (region.error) return utils::FailGotError(region.error->message, std::nullopt, *UI);
  // A failed look-up prints the not-found text, then ": " and the listing's error, e.g. "failed
  // finding openstack id for region xq-west-2: [GET /broker/v1/openstacks][403] ...".
  auto openstack = shared::OpenStackOfRegion(*this, region.value, shared::NoOpenStackFor(region.value) + ": ");
  if (openstack.failure) return openstack.failure;

  auto params = shared::NewParams<client::open_stacks::ServiceBrokerOpenstacksHostsGetOperation>(*this);
  // The hostname goes in unchanged and the client escapes it as one path segment, so "h 1/.." is
  // requested as "h%201%2F..".
  params.WithOpenstackID(openstack.id).WithHostname(*hostname);
  auto result = shared::Call(*this, params);
  const auto& got = std::get<0>(result);
  // Either an error or an absent answer ends the command with the failure printed.
  if (shared::ErrorOf(result) || !got) return utils::FailGotError(shared::ErrorOf(result), *UI);
  const models::HostInfo& host = shared::PayloadOf(got->Payload);
  if (shared::WantsJSON(run)) return utils::WriteJSON(host, *UI);
  shared::PrintHostOwnerInfo(*UI, host);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> HostCommands() {
  const std::string category = "Hosts";
  return {
      shared::Declare({
          .name = "host-owner",
          .alias = "hsto",
          .category = category,
          .usage = "host-owner HOSTNAME [--json]",
          .description = T("Retrieve owner information for all qvm instances on specified host"),
          .hidden = true,
          .flags = {shared::JSONFlag()},
      }, &Hosts::Owner),
  };
}

}  // namespace qi::plugin::commands::hosts
