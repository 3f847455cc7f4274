#include "plugin/common/common.h"

#include "plugin/common/cells.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::common {

using i18n::T;

client::QueltZazoAPI NewAPIClient(sdk::plugin::PluginContext& context) { return utils::NewAPIClient(context); }

UIWithContextAndClient NewUIWithContextAndClient(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return UIWithContextAndClient{&ui, &context, NewAPIClient(context)};
}

const OwnerHeadings& Headings() {
  static const OwnerHeadings headings{T("Email"),           T("ID"),       T("IsKvoer"),      T("Name"),
                                      T("QVM Instance ID"), T("QVM Name"), T("Glintbase IDs")};
  return headings;
}

void PrintHostOwnerInfo(sdk::terminal::UI& ui, const models::HostInfo& host) {
  const OwnerHeadings& h = Headings();
  auto table = ui.Table({h.ID, h.Name, h.Email, h.IsKvoer, h.GlintbaseIDs});
  if (host.QvmInstances) {
    const std::string absent(kAbsent);
    for (const auto& item : *host.QvmInstances) {
      if (!item) {
        table->Add({absent, absent, absent, absent, absent});
        continue;
      }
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

}  // namespace qi::plugin::common
