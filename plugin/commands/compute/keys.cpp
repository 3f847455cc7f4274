/*
 * Runs the SSH-key commands against the tenant API. Each method hands a static descriptor, naming
 * the operation, its texts, the tenant filler and, for one-key operations, the path argument, to
 * shared::RunListing, RunShow or RunChange together with the run. Create and Set add a build step
 * that reads their flags, sets the request body and can return a message that ends the command
 * before anything is sent. One-key results print with the same two columns as the listing.
 * KeyCommands binds each command row, with its usage and flags, to its method.
 */
#include "plugin/commands/compute/keys.h"

#include "client/q_cloud_tenants_ssh_keys/q_cloud_tenants_ssh_keys_client.h"
#include "plugin/commands/compute/headings.h"
#include "plugin/commands/compute/options.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::compute {

namespace ssh = client::q_cloud_tenants_ssh_keys;
using Key = models::SSHKey;
using shared::Text;

// Builds the family record from the run's terminal UI and plug-in context; the API client comes
// from common::NewUIWithContextAndClient.
Keys NewKeys(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Keys(common::NewUIWithContextAndClient(ui, context));
}

namespace {

// Every request names the tenant of the logged-in account.
template <class Params>
void Tenant(Params& params, const shared::Command& cmd) {
  // As a template over the params type, this one function serves as the fill of all five
  // operations; it reads only the GUID of the account the context currently holds.
  params.TenantID = cmd.Context->CurrentAccount().GUID;
}

// The one-key table and the listing share these two columns. The vector is a function-local
// static, so the headings are read from H() on the first call and kept for the rest of the
// process; each cell comes from shared::Text.
const std::vector<shared::Column<Key>>& Columns() {
  const Headings& h = H();
  static const std::vector<shared::Column<Key>> columns{{h.Name, [](const Key& k) { return Text(k.Name); }},
                                                        {h.Key, [](const Key& k) { return Text(k.SSHKey); }}};
  return columns;
}

// The key table of one key.
void PrintKey(shared::UI& ui, const Key& key) { shared::PrintList(ui, Columns(), {key}); }

}  // namespace

// Static descriptor built on the first run. items picks the list out of the models::SSHKeys
// answer, and kItems makes --json print that list alone, which the tests expect as a bare array,
// or as null when the answer has none.
cli::MaybeError Keys::List(cli::Context& run) {
  static const shared::Listing<ssh::QcloudTenantsSshkeysGetallOperation, Key> listing{
      .fill = &Tenant<ssh::QcloudTenantsSshkeysGetallParams>,
      .progress = "Listing keys under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to list SSH keys.",
      .items = &models::SSHKeys::SSHKeys,
      .columns = Columns(),
      .json = shared::ListJSON::kItems,
  };
  return shared::RunListing(*this, run, listing);
}

// argument stores the single positional name in SshkeyName, so the name travels in the path; the
// tests expect "my key/2" to be sent as my%20key%2F2. missing is printed when the argument count
// is not one, and nothing is sent.
cli::MaybeError Keys::Get(cli::Context& run) {
  static const shared::Show<ssh::QcloudTenantsSshkeysGetOperation> show{
      .missing = "Key name is required",
      .argument = &ssh::QcloudTenantsSshkeysGetParams::SshkeyName,
      .entity = "Name",
      .fill = &Tenant<ssh::QcloudTenantsSshkeysGetParams>,
      .progress = "Getting key {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to get SSH key.",
  };
  // The view prints the returned key as a one-row table of the listing's columns.
  return shared::RunShow(*this, run, show, [this](const Key& k) { PrintKey(*UI, k); });
}

// There is no argument member, so the name goes in the body, not the path. The answers tell 200
// (the key exists, and the server's key is the one shown) from 201 (created).
cli::MaybeError Keys::Create(cli::Context& run) {
  static const shared::Change<ssh::QcloudTenantsSshkeysPostOperation> change{
      .missing = "Key name is required",
      .entity = "Name",
      .fill = &Tenant<ssh::QcloudTenantsSshkeysPostParams>,
      .progress = "Creating key {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to create SSH key.",
      .answers = {{.status = 200, .text = "Key {{.Name}} already exists."},
                  {.status = 201, .text = "Key {{.Name}} created."}},
      .nothing = "Key creation failure, no key returned",
  };
  // The name count is checked before this step runs. An empty --key returns its text, which stops
  // the command before the POST; otherwise the body carries Arg(0) and the flag value.
  auto build = [&run](ssh::QcloudTenantsSshkeysPostParams& params, i18n::Values&) -> std::optional<std::string_view> {
    const std::string value = run.String(kKey);
    if (value.empty()) return "Key is required.";
    Key body;
    body.Name = run.Arg(0);
    body.SSHKey = value;
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Key& k) { PrintKey(*UI, k); });
}

// Unlike List, Get and Create, this descriptor sets no failure text and no nothing text.
cli::MaybeError Keys::Set(cli::Context& run) {
  static const shared::Change<ssh::QcloudTenantsSshkeysPutOperation> change{
      .missing = "Key name is required",
      .entity = "Name",
      .argument = &ssh::QcloudTenantsSshkeysPutParams::SshkeyName,
      .fill = &Tenant<ssh::QcloudTenantsSshkeysPutParams>,
      .progress = "Updating key {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
      .answers = {{.status = 200, .text = "Key {{.Name}} updated as {{.NewKeyName}}."}},
  };
  // Both new values are needed, even when only one of them changes.
  auto build = [&run](ssh::QcloudTenantsSshkeysPutParams& params, i18n::Values& values) -> std::optional<std::string_view> {
    // The new name is checked first, so with both flags missing the new name's message is the one
    // printed.
    const std::string name = run.String(kNewName);
    if (name.empty()) return "New key name is required";
    const std::string value = run.String(kNewKey);
    if (value.empty()) return "New key value is required";
    Key body;
    body.Name = name;
    body.SSHKey = value;
    params.WithBody(std::move(body));
    // Fills {{.NewKeyName}} in the 200 text: renaming old to new prints "Key old updated as new."
    values["NewKeyName"] = name;
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Key& k) { PrintKey(*UI, k); });
}

// There is no build step, since delete sends no body, and kNoView prints nothing after the answer
// text; done puts the OK line above that text.
cli::MaybeError Keys::Delete(cli::Context& run) {
  static const shared::Change<ssh::QcloudTenantsSshkeysDeleteOperation> change{
      .missing = "Key name is required. See the help text for details.",
      .entity = "Name",
      .argument = &ssh::QcloudTenantsSshkeysDeleteParams::SshkeyName,
      .fill = &Tenant<ssh::QcloudTenantsSshkeysDeleteParams>,
      .progress = "Deleting key {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .answers = {{.status = 200, .text = "Key {{.Name}} is deleted.", .done = true, .colored = false}},
      .nothing = "Key deletion failure, unknown error",
  };
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> KeyCommands() {
  using i18n::T;
  // Category shared by all five rows.
  const std::string category = "SSH-Keys";
  // key-delete is the only row without the JSON flag, so the parser rejects --json there with
  // "option provided but not defined".
  return {
      shared::Declare({
          .name = "keys",
          .alias = "",
          .category = category,
          .usage = "keys [--json]",
          .description = T("List all keys"),
          .flags = {shared::JSONFlag()},
      }, &Keys::List),
      shared::Declare({
          .name = "key",
          .alias = "",
          .category = category,
          .usage = "key KEY_NAME [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("View details of a key"),
          .flags = {shared::JSONFlag()},
      }, &Keys::Get),
      shared::Declare({
          .name = "key-create",
          .alias = "keyc",
          .category = category,
          .usage = "key-create KEY_NAME --key KEY [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Import an RSA public key"),
          .flags = {cli::StringFlag(kKey, T("SSH RSA key string")),
                    shared::JSONFlag()},
      }, &Keys::Create),
      shared::Declare({
          .name = "key-delete",
          .alias = "keyd",
          .category = category,
          .usage = "key-delete KEY_NAME",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Delete a key"),
      }, &Keys::Delete),
      shared::Declare({
          .name = "key-update",
          .alias = "keyu",
          .category = category,
          .usage = "key-update KEY_NAME --new-name NEW_NAME --new-key NEW_KEY [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Update the name of a key"),
          .flags = {cli::StringFlag(kNewName, T("New name of the key")),
                    cli::StringFlag(kNewKey, T("SSH RSA key string")),
                    shared::JSONFlag()},
      }, &Keys::Set),
  };
}

}  // namespace qi::plugin::commands::compute
