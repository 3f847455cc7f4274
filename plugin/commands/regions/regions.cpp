#include "plugin/commands/regions/regions.h"

#include "client/open_stacks/open_stacks_client.h"
#include "platform/fmt/fmt.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/common/openstack.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::regions {

cli::MaybeError Regions::Owner(cli::Context& run) {
  auto& ui = *Cmd.UI;
  auto region = utils::GetRegionZone(*Cmd.Context);
  if (region.error) return utils::FailGotError(region.error->message, std::nullopt, ui);
  shared::ProgressUnlessJSON(ui, *Cmd.Context, run,
                             "Getting owner information for qvm instances on region {{.Region}} under account "
                             "{{.AccountName}} as user {{.Username}}...",
                             {{"Region", region.value}});
  auto found = common::FindOpenStack(Cmd, region.value);
  // Not translated.
  if (found.error) {
    return utils::FailGotError(
        platform::fmt::Format("failed finding openstack id for region %v: %v", region.value, found.error->Text()),
        utils::StatusOf(found.error), ui);
  }
  if (found.id.empty()) {
    return utils::FailGotError(platform::fmt::Format("failed finding openstack id for region %v", region.value),
                               std::nullopt, ui);
  }

  auto params = shared::NewParams<client::open_stacks::ServiceBrokerOpenstacksOpenstackGetOperation>(Cmd);
  params.WithOpenstackID(found.id);
  auto result = shared::Call(Cmd, params);
  const auto& got = std::get<0>(result);
  if (shared::ErrorOf(result) || !got) return utils::FailGotError(shared::ErrorOf(result), ui);
  const models::OpenStackInfo& info = shared::PayloadOf(got->Payload);
  if (shared::WantsJSON(run)) return utils::WriteJSON(info, ui);
  if (!info.Hosts) return std::nullopt;
  for (const auto& host : *info.Hosts) {
    // A null entry shows as a host without name or servers.
    static const models::HostInfo kNone;
    const models::HostInfo& shown = host ? *host : kNone;
    shared::DetailView().Row("Hostname", shared::Text(shown.Hostname)).Print(ui);
    common::PrintHostOwnerInfo(ui, shown);
  }
  return std::nullopt;
}

}  // namespace qi::plugin::commands::regions
