#include "plugin/common/common.h"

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

namespace {

std::string OrDash(const std::optional<std::string>& v) { return v ? *v : "-"; }

}  // namespace

void PrintHostOwnerInfo(sdk::terminal::UI& ui, const models::HostInfo& host) {
  const OwnerHeadings& h = Headings();
  auto table = ui.Table({h.ID, h.Name, h.Email, h.IsKvoer, h.GlintbaseIDs});
  if (host.QvmInstances) {
    for (const auto& item : *host.QvmInstances) {
      if (!item) {
        table->Add({"-", "-", "-", "-", "-"});
        continue;
      }
      std::string email = "-", kvoer = "-", ids = "-";
      if (item->Owner) {
        const models::OwnerInfo& owner = *item->Owner;
        email = OrDash(owner.Email);
        if (owner.IsKvoer) kvoer = *owner.IsKvoer ? "true" : "false";
        if (owner.GlintbaseIDs && !owner.GlintbaseIDs->empty()) {
          ids.clear();
          for (size_t i = 0; i < owner.GlintbaseIDs->size(); ++i) {
            if (i > 0) ids += ", ";
            ids += (*owner.GlintbaseIDs)[i];
          }
        }
      }
      table->Add({OrDash(item->QvmInstanceID), OrDash(item->QvmName), email, kvoer, ids});
    }
  }
  table->Print();
}

}  // namespace qi::plugin::common
