#include "plugin/commands/hosts/hosts.h"

#include "client/open_stacks/open_stacks_client.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/common/openstack.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::hosts {

using i18n::T;

cli::MaybeError Hosts::Owner(cli::Context& run) {
  auto& ui = *Cmd.UI;
  auto hostname = shared::OneArgument(run);
  if (!hostname) return shared::Fail(ui, "Hostname is required");
  shared::ProgressUnlessJSON(ui, *Cmd.Context, run,
                             "Getting owner information for qvm instances on host {{.Hostname}} under account "
                             "{{.AccountName}} as user {{.Username}}...",
                             {{"Hostname", *hostname}});
  auto region = utils::GetRegionZone(*Cmd.Context);
  if (region.error) return utils::FailGotError(region.error->message, std::nullopt, ui);
  auto found = common::FindOpenStack(Cmd, region.value);
  // English in every locale.
  const std::string failed = T("failed finding openstack id for region") + " " + region.value;
  if (found.error) return utils::FailGotError(failed + ": " + found.error->Text(), utils::StatusOf(found.error), ui);
  if (found.id.empty()) return utils::FailGotError(failed, std::nullopt, ui);

  auto params = shared::NewParams<client::open_stacks::ServiceBrokerOpenstacksHostsGetOperation>(Cmd);
  params.WithOpenstackID(found.id).WithHostname(*hostname);
  auto result = shared::Call(Cmd, params);
  const auto& got = std::get<0>(result);
  if (shared::ErrorOf(result) || !got) return utils::FailGotError(shared::ErrorOf(result), ui);
  const models::HostInfo& host = shared::PayloadOf(got->Payload);
  if (shared::WantsJSON(run)) return utils::WriteJSON(host, ui);
  common::PrintHostOwnerInfo(ui, host);
  return std::nullopt;
}

}  // namespace qi::plugin::commands::hosts
