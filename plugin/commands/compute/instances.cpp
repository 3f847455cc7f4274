/*
 * Implements the instance commands of the compute family: listing, showing, creating, updating,
 * deleting, running actions on, capturing, opening a console for and looking up the owner of
 * virtual machine instances. Most commands fill a static description and hand it to a shared
 * runner (RunListing, RunShow or RunChange), adding only a lambda that builds the request body and
 * a callback that prints the result. Create and Owner build and send their requests themselves and
 * inspect the response slots directly. printInstance is the full detail view used by both Get and
 * Create. InstanceCommands binds each command name, alias, usage text and flag set to the member
 * function that runs it.
 */
#include "plugin/commands/compute/instances.h"

#include "client/open_stacks/open_stacks_client.h"
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"
#include "models/qvm_instance.h"
#include "models/qvm_instance_list.h"
#include "plugin/commands/compute/create_body.h"
#include "plugin/commands/compute/headings.h"
#include "plugin/commands/compute/options.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/owners.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace qi::plugin::commands::compute {

namespace vm = client::q_cloud_q_vm_instances;
using i18n::T;
using shared::Date;
using shared::Join;
using shared::Number;
using shared::Text;

// Passes the terminal UI and plugin context through common::NewUIWithContextAndClient and
// constructs Instances directly from what that helper returns.
Instances NewInstances(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Instances(common::NewUIWithContextAndClient(ui, context));
}

namespace {

using Ref = models::QVMInstanceReference;
using Instance = models::QVMInstance;

}  // namespace

// ---------------------------------------------------------------------------
// instances, instance

cli::MaybeError Instances::List(cli::Context& run) {
  // The static tables below read their column headings from this first call's H(), because a
  // static local is initialized only once.
  const Headings& h = H();
  // Describes the short listing: a progress template, a member pointer to the reference list
  // inside the QVMInstances payload, and three columns computed from each reference.
  static const shared::Listing<vm::QcloudQvminstancesGetallOperation, Ref> listing{
      .progress = "Listing instances under account {{.AccountName}} as user {{.Username}}...",
      .items = &models::QVMInstances::QvmInstances,
      .columns = {{h.ID, [](const Ref& r) { return Text(r.QvmInstanceID); }},
                  {h.Name, [](const Ref& r) { return Text(r.ServerName); }},
                  {h.Path, [](const Ref& r) { return Text(r.Href); }}},
  };
  // Describes the per-instance detail fetch. id names the reference member that is read, and
  // detail_id names the get-params member it is written to. warning is the template used when a
  // fetch fails, with warning_key as the key for the ID. The Fault column shows the fault code, or
  // kAbsent when the instance carries no fault.
  static const shared::Details<Ref, vm::QcloudQvminstancesGetOperation, Instance> details{
      .id = &Ref::QvmInstanceID,
      .detail_id = &vm::QcloudQvminstancesGetParams::QvmInstanceID,
      .columns = {{h.ID, [](const Instance& i) { return Text(i.QvmInstanceID); }},
                  {h.Name, [](const Instance& i) { return Text(i.ServerName); }},
                  {h.CPUCores, [](const Instance& i) { return Number(i.Processors); }},
                  {h.Memory, [](const Instance& i) { return Number(i.Memory); }},
                  {h.ProcessorType, [](const Instance& i) { return Text(i.ProcType); }},
                  {h.Networks, [](const Instance& i) { return Join(i.NetworkIDs); }},
                  {h.Volumes, [](const Instance& i) { return Join(i.VolumeIDs); }},
                  {h.Image, [](const Instance& i) { return Text(i.ImageID); }},
                  {h.Status, [](const Instance& i) { return Text(i.Status); }},
                  {h.Fault,
                   [](const Instance& i) { return i.Fault ? Number(i.Fault->Code) : std::string(shared::kAbsent); }}},
      .warning = "Unable to fetch details for instance {{.InstanceID}}",
      .warning_key = "InstanceID",
  };
  // Both descriptions go to RunListing, which decides whether the short listing or the detailed
  // table is produced.
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Instances::Get(cli::Context& run) {
  // missing is the failure text when no ID is given. argument is the params member that receives
  // the ID. entity is the template key used to insert that ID into progress.
  static const shared::Show<vm::QcloudQvminstancesGetOperation> show{
      .missing = "Instance ID is required",
      .argument = &vm::QcloudQvminstancesGetParams::QvmInstanceID,
      .entity = "InstanceID",
      .progress = "Getting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
  };
  // RunShow fetches the instance and then passes the decoded payload to this callback, which
  // prints it with the full detail view.
  return shared::RunShow(*this, run, show, [this](const Instance& i) { printInstance(i); });
}

// Prints fourteen fixed rows, then appends optional sections in a fixed order: addresses, fault,
// health and SRC groups. A section whose optional field is absent adds no rows, so the length of
// the view varies from instance to instance.
void Instances::printInstance(const models::QVMInstance& i) {
  const Headings& h = H();
  shared::DetailView view;
  view.Row(h.ID, Text(i.QvmInstanceID))
      .Row(h.Name, Text(i.ServerName))
      .Row(h.CPUCores, Number(i.Processors))
      .Row(h.Memory, Number(i.Memory))
      .Row(h.ProcessorType, Text(i.ProcType))
      .Row(h.Networks, Join(i.NetworkIDs))
      .Row(h.DiskSize, Number(i.DiskSize))
      .Row(h.Volumes, Join(i.VolumeIDs))
      .Row(h.StorageType, Text(i.StorageType))
      .Row(h.Image, Text(i.ImageID))
      .Row(h.Created, Date(i.CreationDate))
      .Row(h.LastUpdated, Date(i.UpdatedDate))
      .Row(h.Status, Text(i.Status))
      .Row(h.Progress, Number(i.Progress));
  // Adds one Address row for each non-null entry. Each heading text is prepended directly to its
  // value, and the parts are joined with ", ". An entry with an IP and a MAC but no external IP
  // therefore gives two parts, and one with an external IP gives three.
  if (i.Addresses) {
    for (const auto& a : *i.Addresses) {
      if (!a) continue;  // a null entry carries no address
      std::string cell = h.InternalAddress + a->IP;
      // The external part is included only when ExternalIP is non-empty. Internal IP and MAC are
      // always written, even when empty.
      if (!a->ExternalIP.empty()) cell += ", " + h.ExternalAddress + a->ExternalIP;
      cell += ", " + h.MacAddress + a->MacAddress;
      view.Row(h.Address, std::move(cell));
    }
  }
  // Fault rows appear only when a fault object exists. Message and Details are printed as
  // received, without passing through Text.
  if (i.Fault) {
    view.Row(h.FaultCode, Number(i.Fault->Code))
        .Row(h.FaultDate, Date(i.Fault->Created))
        .Row(h.FaultMessage, i.Fault->Message)
        .Row(h.FaultDetails, i.Fault->Details);
  }
  // The health strings are likewise printed raw, with no absent-value substitution.
  if (i.Health) {
    view.Row(h.LastHealthUpdate, i.Health->LastUpdate)
        .Row(h.HealthReason, i.Health->Reason)
        .Row(h.HealthStatus, i.Health->Status);
  }
  // Produces one SRCs row per group, including a null or all-null group, which yields an empty
  // cell.
  if (i.Srcs) {
    for (const auto& group : *i.Srcs) {
      std::string cell;
      // Only the first non-null entry is labelled MainCode; later ones use SubCode and start on a
      // new line. For a group [A, null, B], null is skipped without using up the main label, so
      // the result is "MainCode A TimeStamp ..." then a newline and "SubCode B ...".
      bool first = true;
      if (group) {
        for (const auto& src : *group) {
          if (!src) continue;
          if (!first) cell += "\n";
          cell += (first ? h.MainCode : h.SubCode) + src->Src + "\t" + h.TimeStamp + src->Timestamp;
          first = false;
        }
      }
      view.Row(h.SRCs, std::move(cell));
    }
  }
  // Rows are buffered in the view and written to the UI together here.
  view.Print(*UI);
}

// ---------------------------------------------------------------------------
// instance-create

cli::MaybeError Instances::Create(cli::Context& run) {
  // The instance name is the single positional argument. Without it, the command fails before any
  // flags are read or any request is sent.
  auto name = shared::OneArgument(run);
  if (!name) return shared::Fail(*UI, "Instance name is required.");
  // BuildCreateBody validates the creation flags. An empty body means validation failed, and the
  // reason is in built.failure.
  CreateBody built = BuildCreateBody(run, *name);
  if (!built.body) return shared::Fail(*UI, built.failure);
  // The progress line is suppressed for JSON output, so that only the JSON payload reaches the
  // terminal.
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Creating instance {{.InstanceName}} under account {{.AccountName}} as user {{.Username}}...",
                             {{"InstanceName", *name}});
  auto params = shared::NewParams<vm::QcloudQvminstancesPostOperation>(*this);
  params.WithBody(std::move(*built.body));
  // Call returns four slots (ok, created, accepted, error). ErrorOf extracts the error slot, and a
  // failed call stops here.
  auto result = shared::Call(*this, params);
  if (auto err = shared::ErrorOf(result)) return utils::FailGotError(err, *UI);

  // Shared printer for the three success statuses. In JSON mode the whole payload list is written,
  // even when it is absent. Otherwise each non-null instance gets a message and a full detail
  // view, and with_date adds a CreationDate value for the message template.
  auto show = [&](const auto& record, std::string_view text, bool with_date) -> cli::MaybeError {
    const std::optional<models::QVMInstanceList>& list = record.Payload;
    if (shared::WantsJSON(run)) return utils::WriteJSON(list, *UI);
    if (!list) return std::nullopt;
    for (const auto& instance : *list) {
      if (!instance) continue;  // a null entry has nothing to show
      i18n::Values values{{"InstanceName", *name}};
      if (with_date) values["CreationDate"] = Date(instance->CreationDate);
      UI->Say(T(text, shared::Entities(std::move(values))));
      printInstance(*instance);
    }
    return std::nullopt;
  };
  // Binds the response slots by reference and checks them in priority order: existing, created,
  // accepted.
  auto& [ok, created, accepted, err] = result;
  // The ok slot means the instance already existed, so the message also reports its creation date.
  if (ok) return show(*ok, "Instance {{.InstanceName}} already exists, created on {{.CreationDate}}.", true);
  if (created) return show(*created, "Instance {{.InstanceName}} created.", false);
  if (accepted) return show(*accepted, "Instance {{.InstanceName}} accepted.", false);
  // Reached when the call reported no error but filled none of the success slots.
  return shared::Fail(*UI, "Instance creation failure, no instance returned");
}

// ---------------------------------------------------------------------------
// instance-update, instance-delete, actions, capture, console

cli::MaybeError Instances::Set(cli::Context& run) {
  // The only expected answer is 202, with no message text. RunChange then passes the decoded
  // response to the view callback.
  static const shared::Change<vm::QcloudQvminstancesPutOperation> change{
      .missing = "Instance ID is required.",
      .entity = "InstanceID",
      .argument = &vm::QcloudQvminstancesPutParams::QvmInstanceID,
      .progress = "Updating instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      .answers = {{.status = 202}},
  };
  // Builds the update body from four flags. The values map is not used here. Returning a message
  // aborts the command, and returning nullopt lets the request go ahead.
  auto build = [&run](vm::QcloudQvminstancesPutParams& params, i18n::Values&) -> std::optional<std::string_view> {
    models::QVMInstanceUpdate body;
    body.Memory = run.Float64(kMemory);
    body.ServerName = run.String(kName);
    body.Processors = run.Float64(kProcessors);
    body.ProcType = run.String(kProcessorType);
    // Zero and empty count as "not given", which matches the instance-update flag defaults of 0
    // and empty. As a result, a memory or processor value of 0 cannot be requested. For example,
    // --name web1 alone passes this check.
    if (body.Memory == 0 && body.ServerName.empty() && body.Processors == 0 && body.ProcType.empty()) {
      return "Please pass at least one parameter to update.";
    }
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  // Prints the response fields. The Status row shows the response's StatusURL rather than a status
  // word.
  return shared::RunChange(*this, run, change, build, [this](const models::QVMInstanceUpdateResponse& r) {
    const Headings& h = H();
    shared::DetailView()
        .Row(h.Name, r.ServerName)
        .Row(h.CPUCores, Number(r.Processors))
        .Row(h.ProcessorType, r.ProcType)
        .Row(h.Memory, Number(r.Memory))
        .Row(h.Status, r.StatusURL)
        .Print(*UI);
  });
}

cli::MaybeError Instances::Delete(cli::Context& run) {
  // progress_always is set here, unlike Set and GetConsole. A 200 answer prints the deletion
  // message uncolored and marks the command done. nothing is the failure text used when no answer
  // matches.
  static const shared::Change<vm::QcloudQvminstancesDeleteOperation> change{
      .missing = "Instance ID is required",
      .entity = "InstanceID",
      .argument = &vm::QcloudQvminstancesDeleteParams::QvmInstanceID,
      .progress = "Deleting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .answers = {{.status = 200, .text = "Instance {{.InstanceID}} is deleted.", .done = true, .colored = false}},
      .nothing = "Instance deletion failure, unknown error",
  };
  // A null builder sends no body, and kNoView prints nothing beyond the answer text.
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

// Shared by the action commands. The action string becomes the request body and is also added to
// the template values under two keys.
cli::MaybeError Instances::instanceAction(std::string_view action, cli::Context& run) {
  // The progress template uses ActionName, while the answer text uses InstanceAction. Both must
  // therefore be filled, which the builder below does.
  static const shared::Change<vm::QcloudQvminstancesActionPostOperation> change{
      .missing = "Instance ID is required",
      .entity = "InstanceID",
      .argument = &vm::QcloudQvminstancesActionPostParams::QvmInstanceID,
      .progress = "Performing action {{.ActionName}} for instance {{.InstanceID}} under account {{.AccountName}} as "
                  "user {{.Username}}...",
      .progress_always = true,
      .answers = {{.status = 200, .text = "Action {{.InstanceAction}} complete for instance {{.InstanceID}}.", .done = true}},
      .nothing = "Failed to perform requested action.",
  };
  // Copies the action into a std::string for the body. The values map receives the same text so
  // that both templates resolve.
  auto build = [action](vm::QcloudQvminstancesActionPostParams& params, i18n::Values& values) -> std::optional<std::string_view> {
    models::QVMInstanceAction body;
    body.Action = std::string(action);
    params.WithBody(std::move(body));
    // The chained assignment stores one copy of the action under both keys.
    values["ActionName"] = values["InstanceAction"] = std::string(action);
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, shared::kNoView);
}

cli::MaybeError Instances::Capture(cli::Context& run) {
  // Both 200 and 202 answers are treated as success with the same "capture has started" message.
  static const shared::Change<vm::QcloudQvminstancesCapturePostOperation> change{
      .missing = "Instance ID is required",
      .entity = "InstanceID",
      .argument = &vm::QcloudQvminstancesCapturePostParams::QvmInstanceID,
      .progress = "Capturing instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .answers = {{.status = 200, .text = "Instance {{.InstanceID}} capture has started.", .done = true, .colored = false},
                  {.status = 202, .text = "Instance {{.InstanceID}} capture has started.", .done = true, .colored = false}},
      .nothing = "Instance capture failure, unknown error",
  };
  // Destination and name are required in every case. The volumes flag is split into words, so an
  // unset flag gives whatever Words returns for an empty string.
  auto build = [&run](vm::QcloudQvminstancesCapturePostParams& params, i18n::Values&) -> std::optional<std::string_view> {
    const std::string destination = run.String(kDestination);
    const std::string name = run.String(kName);
    if (destination.empty() || name.empty()) return "destination and name are required.";
    models::QVMInstanceCapture body;
    body.CaptureDestination = destination;
    body.CaptureName = name;
    body.CaptureVolumeIDs = shared::Words(run.String(kVolumes));
    // Storage credentials are checked only for the destinations "cloud-storage" and "both". For
    // example, --destination both without --region fails here, before any request is sent. With
    // "image-catalog", the four fields stay unset.
    if (destination == "cloud-storage" || destination == "both") {
      const std::string access = run.String(kAccessKey);
      const std::string secret = run.String(kSecretKey);
      const std::string region = run.String(kRegion);
      const std::string path = run.String(kImagePath);
      if (access.empty() || secret.empty() || region.empty() || path.empty()) {
        return "You must specify access-key, secret-key, region, and image-path when destination includes cloud-storage.";
      }
      body.CloudStorageAccessKey = access;
      body.CloudStorageSecretKey = secret;
      body.CloudStorageRegion = region;
      body.CloudStorageImagePath = path;
    }
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, shared::kNoView);
}

cli::MaybeError Instances::GetConsole(cli::Context& run) {
  // A 201 answer is expected. RunChange passes the decoded console object to the view callback
  // below.
  static const shared::Change<vm::QcloudQvminstancesConsolePostOperation> change{
      .missing = "Instance ID is required",
      .entity = "InstanceID",
      .argument = &vm::QcloudQvminstancesConsolePostParams::QvmInstanceID,
      .progress = "Getting console for instance {{.InstanceID}} under account {{.AccountName}} as user "
                  "{{.Username}}...",
      .answers = {{.status = 201}},
  };
  // The Name row shows run.Arg(0), the argument exactly as typed, rather than any value taken from
  // the response.
  return shared::RunChange(*this, run, change, nullptr, [this, &run](const models::QVMInstanceConsole& console) {
    const Headings& h = H();
    shared::DetailView().Row(h.Name, run.Arg(0)).Row(h.ConsoleURL, Text(console.ConsoleURL)).Print(*UI);
  });
}

// ---------------------------------------------------------------------------
// instance-owner

cli::MaybeError Instances::Owner(cli::Context& run) {
  // Looks up the owner through the region's OpenStack service rather than through the instance
  // client: first the region zone, then the OpenStack ID, then the server lookup.
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Getting owner information for instance {{.InstanceID}} under account {{.AccountName}} "
                             "as user {{.Username}}...",
                             {{"InstanceID", *id}});
  auto region = utils::GetRegionZone(*Context);
  // A failure to read the region zone is reported using only the error's message text.
  if (region.error) return utils::FailGotError(region.error->message, std::nullopt, *UI);
  auto openstack = shared::OpenStackOfRegion(*this, region.value, "failed getting openstacks:  ");
  // OpenStackOfRegion returns a ready-made failure, which is passed on unchanged.
  if (openstack.failure) return openstack.failure;
  auto params = shared::NewParams<client::open_stacks::ServiceBrokerOpenstacksServersGetOperation>(*this);
  params.WithOpenstackID(openstack.id).WithQvmInstanceID(*id);
  auto result = shared::Call(*this, params);
  // Slot 0 holds the success response. An error, or a missing success response, ends the command
  // with a failure.
  const auto& got = std::get<0>(result);
  if (shared::ErrorOf(result) || !got) return utils::FailGotError(shared::ErrorOf(result), *UI);
  const models::HostQVMInstance& server = shared::PayloadOf(got->Payload);
  // In JSON mode, the payload is written as received, without any "-" substitution.
  if (shared::WantsJSON(run)) return utils::WriteJSON(server, *UI);

  // Every value "-" when absent or empty: unlike the host owner table, where
  // an empty text shows as it is.
  const std::string absent(shared::kAbsent);
  auto shown = [&absent](const std::optional<std::string>& v) { return v && !v->empty() ? *v : absent; };
  const shared::OwnerHeadings& h = shared::Headings();
  // All three owner fields default to "-" when there is no Owner object. When there is one, only
  // Email goes through shown; IsKvoer is formatted by Bool and the IDs by Join.
  std::string email = absent, kvoer = absent, ids = absent;
  if (server.Owner) {
    email = shown(server.Owner->Email);
    kvoer = shared::Bool(server.Owner->IsKvoer);
    ids = Join(server.Owner->GlintbaseIDs);
  }
  shared::DetailView()
      .Row(h.QVMInstanceID, shown(server.QvmInstanceID))
      .Row(h.QVMName, shown(server.QvmName))
      .Row(h.Email, email)
      .Row(h.IsKvoer, kvoer)
      .Row(h.GlintbaseIDs, ids)
      .Print(*UI);
  // Output has already been printed, so an empty result means success.
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> InstanceCommands() {
  // Every row in the table is declared under the same "Instances" category.
  const std::string category = "Instances";
  // Each Declare pairs a command description with the member function that runs it.
  // instance-create defaults to memory 2, processors 1, processor type "dedicated" and sys type
  // "r611". In contrast, instance-update defaults memory and processors to 0, which is what Set's
  // "no parameter" check relies on. instance-owner is declared hidden.
  return {
      shared::Declare({
          .name = "instances",
          .alias = "ins",
          .category = category,
          .usage = "instances [--long] [--json]",
          .description = T("List all server instances"),
          .flags = {shared::LongFlag(T("Retrieve all instance details")),
                    shared::JSONFlag()},
      }, &Instances::List),
      shared::Declare({
          .name = "instance",
          .alias = "in",
          .category = category,
          .usage = "instance INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("View details of a server instance"),
          .flags = {shared::JSONFlag()},
      }, &Instances::Get),
      shared::Declare({
          .name = "instance-capture",
          .alias = "incap",
          .category = category,
          .usage = "instance-capture INSTANCE_ID --destination DEST --name NAME [--volumes \"VOLUME1 VOLUME2\"] [--access-key KEY] [--secret-key KEY] [--region REGION] [--image-path TYPE]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Capture a server instance"),
          .flags = {cli::StringFlag(kDestination, T("Destination for the deployable image (image-catalog, cloud-storage, both)")),
                    cli::StringFlag(kName, T("Name of the deployable image created for the captured instance")),
                    cli::StringFlag(kVolumes, T("Space separated list of identifiers or names of the volume(s) to capture with the instance")),
                    cli::StringFlag(kAccessKey, T("Cloud Object Storage HMAC access key. Required if destination is cloud-storage.")),
                    cli::StringFlag(kSecretKey, T("Cloud Object Storage HMAC secret key. Required if destination is cloud-storage.")),
                    cli::StringFlag(kRegion, T("Cloud Object Storage region (zq-tola, zq-mira, zr-ka). Required if destination is cloud-storage.")),
                    cli::StringFlag(kImagePath, T("Cloud Object Storage image path. Required if destination is cloud-storage."))},
      }, &Instances::Capture),
      shared::Declare({
          .name = "instance-create",
          .alias = "inc",
          .category = category,
          .usage = "instance-create INSTANCE_NAME --image IMAGE [--memory MEMORY] <--network \\\"NETWORK1 [IP1]\\\"> ...\n\t\t[--processors PROCESSORS] [--processor-type PROC_TYPE] [--volumes \\\"VOLUME1 VOLUME2\\\"] [--key-name NAME] [--sys-type TYPE] \n\t\t [--replicants NUMBER] [--replicant-scheme SCHEME] [--replicant-affinity-policy AFFINITY_POLICY] \n\t\t [--RadoXQT-license] [--RadoVZD-license] [--RadoJRW-license] [--RadoFYN-users NUMBER-USERS] [--json]",
          .args_usage = T("\n\n   INSTANCE_NAME: The name of the instance"),
          .description = T("Create a server instance"),
          .flags = {cli::StringFlag(kImage, T("Operating system image identifier or name")),
                    cli::Float64Flag(kMemory, T("Amount of memory (in GB) to allocate to the instance. Default is 2GB"), 2),
                    cli::StringSliceFlag(kNetwork, T("Space separated identifier/name of the network and optional IP address to associate with the instance")),
                    cli::Float64Flag(kProcessors, T("Amount of processors to allocate to the instance. Default is 1 core"), 1),
                    cli::StringFlag(kProcessorType, T("Type of processors: 'shared' or 'dedicated' or 'capped"), "dedicated"),
                    cli::StringFlag(kVolumes, T("Space separated list of identifiers or names of the volume(s) to associate with the instance")),
                    cli::StringFlag(kKeyName, T("Name of SSH key")),
                    cli::StringFlag(kSysType, T("Name of System Type (\"r611\", \"t404\", \"t707\"). Default is \"r611\""), "r611"),
                    cli::StringFlag(kStorageType, T("Storage type for server deployment when deploying a stock image")),
                    cli::Float64Flag(kReplicants, T("Number of duplicate instances to create in this request"), 0),
                    cli::StringFlag(kReplicantScheme, T("Naming scheme to use for duplicate VMs (\"suffix\", \"prefix\")")),
                    cli::StringFlag(kReplicantAffinityPolicy, T("Affinity policy to use when multicreate is used (\"affinity\", \"anti-affinity\")")),
                    cli::BoolFlag(kRadoXQTLicense, T("Rado XQT software license associated with the instance")),
                    cli::BoolFlag(kRadoVZDLicense, T("Rado VZD software license associated with the instance")),
                    cli::BoolFlag(kRadoJRWLicense, T("Rado JRW software license associated with the instance")),
                    cli::Float64Flag(kRadoFYNUsers, T("Number of Rado FYN users software license associated with the instance, default RadoFYNUsers=0 (no license)"), 0),
                    shared::JSONFlag()},
      }, &Instances::Create),
      shared::Declare({
          .name = "instance-delete",
          .alias = "ind",
          .category = category,
          .usage = "instance-delete INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Delete a server instance"),
      }, &Instances::Delete),
      shared::Declare({
          .name = "instance-update",
          .alias = "inu",
          .category = category,
          .usage = "instance-update INSTANCE_ID [--memory AMOUNT] [--name NEW_NAME] [--processors NUMBER] [--processor-type TYPE] [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Update a server instance"),
          .flags = {cli::Float64Flag(kMemory, T("New amount of memory for the server instance"), 0),
                    cli::StringFlag(kName, T("New name of the server instance")),
                    cli::Float64Flag(kProcessors, T("New amount of processors for the server instance"), 0),
                    cli::StringFlag(kProcessorType, T("New processor type for the server instance")),
                    shared::JSONFlag()},
      }, &Instances::Set),
      shared::Declare({
          .name = "instance-start",
          .alias = "instr",
          .category = category,
          .usage = "instance-start INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Start a server instance"),
      }, &Instances::Start),
      shared::Declare({
          .name = "instance-stop",
          .alias = "instp",
          .category = category,
          .usage = "instance-stop INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Stop a server instance"),
      }, &Instances::Stop),
      shared::Declare({
          .name = "instance-hard-reboot",
          .alias = "inhrb",
          .category = category,
          .usage = "instance-hard-reboot INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Hard Restart the operating system of an instance"),
      }, &Instances::HardReboot),
      shared::Declare({
          .name = "instance-soft-reboot",
          .alias = "insrb",
          .category = category,
          .usage = "instance-soft-reboot INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Soft Restart the operating system of an instance"),
      }, &Instances::SoftReboot),
      shared::Declare({
          .name = "instance-get-console",
          .alias = "ingc",
          .category = category,
          .usage = "instance-get-console INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Get the console of an instance"),
          .flags = {shared::JSONFlag()},
      }, &Instances::GetConsole),
      shared::Declare({
          .name = "instance-owner",
          .alias = "ino",
          .category = category,
          .usage = "instance-owner INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Get the resource and owner information of an instance"),
          .hidden = true,
          .flags = {shared::JSONFlag()},
      }, &Instances::Owner),
  };
}

}  // namespace qi::plugin::commands::compute
