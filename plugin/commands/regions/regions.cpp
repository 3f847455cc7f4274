/*
 * Implements region-owner. It resolves the targeted region, prints a progress line unless --json
 * is given, then finds the region's deployment and fetches it. With --json the deployment record
 * is written whole. Otherwise each host gets a Hostname row followed by its owner details, and a
 * record without hosts prints nothing after the progress line.
 */
#include "plugin/commands/regions/regions.h"

#include "client/open_stacks/open_stacks_client.h"
#include "plugin/commands/shared/owners.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::regions {

Regions NewRegions(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Regions(common::NewUIWithContextAndClient(ui, context));
}

cli::MaybeError Regions::Owner(cli::Context& run) {
  auto region = utils::GetRegionZone(*Context);
  // A region that cannot be resolved fails before any output.
  if (region.error) return utils::FailGotError(region.error->message, std::nullopt, *UI);
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Getting owner information for qvm instances on region {{.Region}} under account "
                             "{{.AccountName}} as user {{.Username}}...",
                             {{"Region", region.value}});
  // The prefix goes before the error when the deployment listing itself fails; the regions test
  // shows that a region with no deployment fails with the bare message instead.
  auto openstack = shared::OpenStackOfRegion(*this, region.value, shared::NoOpenStackFor(region.value) + ": ");
  if (openstack.failure) return openstack.failure;

  auto params = shared::NewParams<client::open_stacks::ServiceBrokerOpenstacksOpenstackGetOperation>(*this);
  params.WithOpenstackID(openstack.id);
  auto result = shared::Call(*this, params);
  const auto& got = std::get<0>(result);
  // An error and an empty answer both fail here.
  if (shared::ErrorOf(result) || !got) return utils::FailGotError(shared::ErrorOf(result), *UI);
  const models::OpenStackInfo& info = shared::PayloadOf(got->Payload);
  // The JSON is the whole deployment record, hosts and all, and no Hostname rows follow it.
  if (shared::WantsJSON(run)) return utils::WriteJSON(info, *UI);
  if (!info.Hosts) return std::nullopt;
  for (const auto& host : *info.Hosts) {
    // A null entry shows as a host without name or servers.
    static const models::HostInfo kNone;
    const models::HostInfo& shown = host ? *host : kNone;
    shared::DetailView().Row("Hostname", shared::Text(shown.Hostname)).Print(*UI);
    shared::PrintHostOwnerInfo(*UI, shown);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> RegionCommands() {
  using i18n::T;
  const std::string category = "Regions";
  return {
      shared::Declare({
          .name = "region-owner",
          .alias = "ro",
          .category = category,
          .usage = "region-owner [--json]",
          .description = T("Retrieve owner information for all qvm instances on region"),
          .hidden = true,
          .flags = {shared::JSONFlag()},
      }, &Regions::Owner),
  };
}

}  // namespace qi::plugin::commands::regions
