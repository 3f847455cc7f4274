/*
 * Runs the checks a command needs before it starts. PreChecktRequirement refuses when the user is
 * not logged in, when the account has no GUID or when the cloud type is not public; for any Checks
 * value but Login it goes on to checkServiceTarget. That function accepts the stored service CRN
 * only when its scope is the current account's GUID or a non-empty CUST_ACCT_ID value. Every
 * refusal goes through utils::FailWithError with a translated message.
 */
#include <cstdlib>

#include "plugin/commands/app.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/crn/crn.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands {

namespace cli = platform::cli;
using i18n::T;

cli::MaybeError PreChecktRequirement(PluginContext& context, UI& ui, shared::Checks checks) {
  if (!context.IsLoggedIn() || context.CurrentAccount().GUID.empty()) {
    return utils::FailWithError(
        T("Not logged in. Use '{{.Command}}' to log in.",
          {{"Command", sdk::terminal::CommandColor(context.CLIName() + " login")}}),
        ui);
  }
  if (context.CloudType() != "public") {
    return utils::FailWithError(T("The operation is only supported in Kvo public cloud."), ui);
  }
  if (checks == shared::Checks::Login) return std::nullopt;
  return checkServiceTarget(context, ui);
}

cli::MaybeError checkServiceTarget(PluginContext& context, UI& ui) {
  auto stored = context.PluginConfig().GetString(std::string(utils::kServiceCRNKey));
  // A config read error and an empty value get the same message.
  if (stored.error || stored.value.empty()) {
    return utils::FailWithError(
        T("A service target has not been set. Please specify your service target.\nUse 'kvocloud qi service-list' "
          "for a list of all services in the targeted region, and use 'kvocloud qi service-target' to target a "
          "specific service."),
        ui);
  }
  auto crn = sdk::crn::Parse(stored.value);
  if (crn.error) return utils::FailWithError(T("Unable to parse CRN."), ui);
  const std::string& scope = crn.crn.Scope;
  if (context.CurrentAccount().GUID == scope) return std::nullopt;
  const char* customer = std::getenv("CUST_ACCT_ID");
  // This is checked only after the account's own GUID has failed to match.
  if (customer != nullptr && *customer != '\0' && scope == customer) return std::nullopt;
  return utils::FailWithError(
      T("The account associated with the targeted instance doesn't match the account you are logged into. Please "
        "log into a different account or target a different service."),
      ui);
}

}  // namespace qi::plugin::commands
