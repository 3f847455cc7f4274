/*
 * Finds the OpenStack deployment serving a region and prints owner tables. FindOpenStack lists the
 * registry once and takes the first region match. OpenStackOfRegion turns a listing error, or no
 * match, into the command's failure, printed through the UI. PrintHostOwnerInfo fills one row per
 * listed server, with "-" for what is missing.
 */
#include "plugin/commands/shared/owners.h"

#include "client/open_stacks/open_stacks_client.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/command.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::shared {

OpenStackLookup FindOpenStack(const Command& cmd, std::string_view region) {
  auto [listed, err] = cmd.Client.OpenStacks->ServiceBrokerOpenstacksGet(nullptr, utils::BearerTokenAndCRN(*cmd.Context));
  // A failed listing gives an empty id together with the error.
  if (err) return {"", err};
  OpenStackLookup found;
  // An answer without payload or list is no error: the id stays empty, and OpenStackOfRegion then
  // reports NoOpenStackFor.
  if (!listed || !listed->Payload || !listed->Payload->OpenStacks) return found;
  for (const auto& stack : *listed->Payload->OpenStacks) {
    if (stack && stack->Region && *stack->Region == region) {
      found.id = stack->ID.value_or("");
      // The loop stops at the first match even when that entry has no ID, which leaves the id
      // empty.
      break;
    }
  }
  return found;
}

std::string NoOpenStackFor(std::string_view region) {
  std::string text = "failed finding openstack id for region ";
  text += region;
  return text;
}

RegionOpenStack OpenStackOfRegion(const Command& cmd, std::string_view region, std::string_view listing_failed) {
  OpenStackLookup found = FindOpenStack(cmd, region);
  if (found.error) {
    return {"", utils::FailGotError(std::string(listing_failed) + found.error->Text(), utils::StatusOf(found.error),
                                    *cmd.UI)};
  }
  // No status goes with this failure, since no request failed.
  if (found.id.empty()) return {"", utils::FailGotError(NoOpenStackFor(region), std::nullopt, *cmd.UI)};
  return {std::move(found.id), std::nullopt};
}

const OwnerHeadings& Headings() {
  using i18n::T;
  static const OwnerHeadings headings{T("Email"),           T("ID"),       T("IsKvoer"),      T("Name"),
                                      T("QVM Instance ID"), T("QVM Name"), T("Glintbase IDs")};
  return headings;
}

void PrintHostOwnerInfo(sdk::terminal::UI& ui, const models::HostInfo& host) {
  const OwnerHeadings& h = Headings();
  auto table = NewTable(ui, {h.ID, h.Name, h.Email, h.IsKvoer, h.GlintbaseIDs});
  if (host.QvmInstances) {
    const std::string absent(kAbsent);
    for (const auto& item : *host.QvmInstances) {
      if (!item) {
        // A null entry still gets a row: five dashes, one per heading.
        table->Add({absent, absent, absent, absent, absent});
        continue;
      }
      // Without an owner, the three owner cells stay "-". With one, Text, Bool and Join give "-"
      // for its absent fields.
      std::string email = absent, kvoer = absent, ids = absent;
      if (item->Owner) {
        const models::OwnerInfo& owner = *item->Owner;
        email = Text(owner.Email);
        kvoer = Bool(owner.IsKvoer);
        ids = Join(owner.GlintbaseIDs);
      }
      table->Add({Text(item->QvmInstanceID), Text(item->QvmName), email, kvoer, ids});
    }
  }
  table->Print();
}

}  // namespace qi::plugin::commands::shared
