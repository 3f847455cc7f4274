#include "plugin/commands/storage/types.h"

#include <optional>
#include <string>
#include <vector>

#include "client/storage_types/storage_types_client.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/commands/storage/headings.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::storage {

namespace st = client::storage_types;

Types NewTypes(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Types(common::NewUIWithContextAndClient(ui, context));
}

// The broker's answer holds every region; the targeted region's entry is
// shown. The request carries no credentials.
cli::MaybeError Types::List(cli::Context& run) {
  // The checks before every command have read the targeted CRN already.
  const std::string region = utils::GetRegionZone(*Context).value;
  if (!shared::WantsJSON(run)) {
    UI->Say(i18n::T("Listing storage types in region {{.RegionName}}...", shared::Entities({{"RegionName", region}})));
  }
  auto result = shared::Call(*this, shared::NewParams<st::ServiceBrokerStoragetypesGetOperation>(*this));
  const auto& [ok, err] = result;
  if (err || !ok) return shared::FailRequest(*UI, "Failed to list storage types.", err);

  static const std::optional<models::RegionStorageTypes> kNone;
  const std::optional<models::RegionStorageTypes>* types = &kNone;
  if (ok->Payload) {
    if (auto it = ok->Payload->find(region); it != ok->Payload->end()) types = &it->second;
  }
  if (shared::WantsJSON(run)) return utils::WriteJSON(*types, *UI);

  const Headings& h = H();
  auto table = shared::NewTable(*UI, {h.Type, h.Description});
  if (*types) {
    for (const auto& type : **types) {
      if (type) table->Add({type->Type, type->Description});  // a null entry names no type
    }
  }
  table->Print();
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> StorageTypeCommands() {
  using i18n::T;
  const std::string category = "Storage Types";
  return {
      shared::Declare({
          .name = "storage-types",
          .alias = "stypes",
          .category = category,
          .usage = "storage-types [--json]",
          .description = T("List all storage types for the targeted region"),
          .flags = {shared::JSONFlag()},
      }, &Types::List),
  };
}

}  // namespace qi::plugin::commands::storage
