/*
 * Runs the service-list and service-target commands and declares their rows in the command table.
 * List takes the whole listing from GetResourceInstances and reports its error with the error's
 * status; otherwise it writes the entries as JSON or as a table of CRN and name. Target requires a
 * CRN that parses, passes the target check and names the quelt-iaas service, and stores it under
 * kServiceCRNKey in the plug-in configuration.
 */
#include "plugin/commands/services/services.h"

#include "platform/json/json.h"
#include "plugin/commands/services/service_instances.h"
#include "plugin/commands/shared/command.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/crn/crn.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::services {

using i18n::T;

Services NewServices(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Services(common::NewUIWithContextAndClient(ui, context));
}

namespace {

// The column headings of service-list, translated once.
struct Headings {
  std::string ID = T("ID");
  std::string Name = T("Name");
};
// Built at the first call rather than at program start; later calls return the same translated
// strings.
const Headings& H() {
  static const Headings headings;
  return headings;
}

}  // namespace

cli::MaybeError Services::List(cli::Context& run) {
  shared::ProgressUnlessJSON(*UI, *Context, run, "Listing services under account {{.AccountName}} as user {{.Username}}...");
  auto listing = GetResourceInstances(*Context);
  // A failed listing prints no partial table; a status is passed only when a server answer caused
  // the failure.
  if (listing.error) return utils::FailGotError(listing.error->message, listing.error->status, *UI);
  // With --json an empty listing is written as an empty array rather than the message below.
  if (shared::WantsJSON(run)) return utils::WriteJSON(listing.instances, *UI);
  if (listing.instances.empty()) {
    UI->Say(T("No instances found in the current account."));
    return std::nullopt;
  }
  // The ID column shows each instance's full CRN text.
  shared::PrintTable(*UI, {H().ID, H().Name}, listing.instances,
                     [](const ResourceInstance& i) -> std::vector<std::string> {
                       return {i.CRN.String(), i.Name};
                     });
  return std::nullopt;
}

cli::MaybeError Services::Target(cli::Context& run) {
  // Exactly one argument; none or several fail before anything is printed.
  if (run.NArg() != 1) return shared::Fail(*UI, "Service ID is required");
  const std::string service_id = run.Arg(0);
  const i18n::Values values = shared::Entities({{"ServiceID", service_id}});
  UI->Say(T("Targeting service {{.ServiceID}}...", values));
  auto parsed = sdk::crn::Parse(service_id);
  // A CRN that could not address the service (a region that cannot stand in
  // a host name, control characters) is no valid target either.
  if (parsed.error || utils::CheckTargetCRN(parsed.crn)) {
    return utils::FailWithError(T("{{.ServiceID}} is not a valid CRN", values), *UI);
  }
  // Only quelt-iaas CRNs can be targeted; a valid CRN of another service fails here.
  if (parsed.crn.ServiceName != "quelt-iaas") return shared::Fail(*UI, "CRN is not for the quelt-iaas service");
  // The text as typed, not the CRN written again.
  if (Context->PluginConfig().Set(std::string(utils::kServiceCRNKey), ::qi::platform::json::Value::String(service_id))) {
    return shared::Fail(*UI, "Error setting ServiceCRN");
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> ServiceCommands() {
  const std::string category = "Services";
  return {
      shared::Declare({
          .name = "service-list",
          .alias = "sl",
          .category = category,
          .usage = "service-list [--json]",
          .description = T("List all services for this account and region"),
          .flags = {shared::JSONFlag()},
          .checks = shared::Checks::Login,
      }, &Services::List),
      shared::Declare({
          .name = "service-target",
          .alias = "st",
          .category = category,
          .usage = "service-target SERVICE_ID",
          .args_usage = T("\n\n   SERVICE_ID: The unique identifier of the service"),
          .description = T("Target a service"),
          .checks = shared::Checks::Login,
      }, &Services::Target),
  };
}

}  // namespace qi::plugin::commands::services
