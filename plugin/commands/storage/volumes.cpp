/*
 * Implements the volume command family. Each method of Volumes fills a static description of its
 * request (a Listing, Show or Change), with texts and accepted answers, and hands it with the
 * run's context to a runner from shared/runners.h. The listings show reference columns; with
 * --long they also fetch each volume and show the VolumeFields columns. Get, Create and Set hand
 * their answer to print, which lays out the same VolumeFields as a detail view. Create and Set
 * pass a build callback that reads and checks the options and fills the request body; Attach and
 * Detach share OnInstance for theirs. VolumeCommands ties each command's name, alias, usage and
 * flags to its method.
 */
#include "plugin/commands/storage/volumes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/q_cloud_volumes/q_cloud_volumes_client.h"
#include "models/volume.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/commands/storage/headings.h"
#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::storage {

namespace vol = client::q_cloud_volumes;
using shared::Bool;
using shared::Date;
using shared::Number;
using shared::Text;

// The base record is built from the run's UI and plug-in context and moved into the new Volumes.
Volumes NewVolumes(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Volumes(common::NewUIWithContextAndClient(ui, context));
}

namespace {

// The options of the volume commands, by the name their rows declare.
constexpr std::string_view kAffinityPolicy = "affinity-policy";
// The same constants name the flags in VolumeCommands and are read back in the build callbacks.
// Renaming one in a declaration alone would make the run read an option no flag sets.
constexpr std::string_view kAffinityVolume = "affinity-volume";
constexpr std::string_view kBootable = "bootable";
constexpr std::string_view kInstance = "instance";
constexpr std::string_view kName = "name";
constexpr std::string_view kShareable = "shareable";
constexpr std::string_view kSize = "size";
constexpr std::string_view kType = "type";

using Ref = models::VolumeReference;
using Volume = models::Volume;
using Columns = std::vector<shared::Column<Volume>>;

// The fields of one volume, in the order of its detail view and of the long
// listing's columns.
const Columns& VolumeFields() {
  // H() is called on every call, but the static table below is built only on the first call, from
  // the headings current then. Later calls return that same vector, and its lambdas capture
  // nothing.
  const Headings& h = H();
  static const Columns fields = {
      {h.ID, [](const Volume& v) { return Text(v.VolumeID); }},
      {h.Name, [](const Volume& v) { return Text(v.Name); }},
      {h.Profile, [](const Volume& v) { return v.DiskType; }},
      {h.Status, [](const Volume& v) { return v.State; }},
      {h.Size, [](const Volume& v) { return Number(v.Size); }},
      {h.Created, [](const Volume& v) { return Date(v.CreationDate); }},
      {h.Updated, [](const Volume& v) { return Date(v.LastUpdateDate); }},
      {h.Shareable, [](const Volume& v) { return Bool(v.Shareable); }},
      {h.Bootable, [](const Volume& v) { return Bool(v.Bootable); }},
  };
  // The reference is to a function-local static, so it stays valid for every caller, including the
  // static Details built once in List and InstanceVolumes.
  return fields;
}

// The short listing's columns.
std::vector<shared::Column<Ref>> ReferenceColumns() {
  // Unlike VolumeFields, a fresh vector is built on each call. Each listing calls it once, inside
  // its own static initializer.
  const Headings& h = H();
  return {{h.ID, [](const Ref& r) { return Text(r.VolumeID); }},
          {h.Name, [](const Ref& r) { return Text(r.Name); }},
          {h.Address, [](const Ref& r) { return Text(r.Href); }}};
}

// --long: every listed volume fetched by its id. A failed fetch is skipped
// with the warning, or, with failure set, ends the command.
shared::Details<Ref, vol::QcloudCloudinstancesVolumesGetOperation, Volume> VolumeDetails(std::string_view failure) {
  // List passes an empty failure, so warning is set and a failed fetch only warns; {{.VolumeID}}
  // is filled under warning_key. InstanceVolumes passes kListFailure, so warning is empty and the
  // failure text is used instead.
  return {
      .id = &Ref::VolumeID,
      .detail_id = &vol::QcloudCloudinstancesVolumesGetParams::VolumeID,
      .columns = VolumeFields(),
      .warning = failure.empty() ? "Unable to fetch details for volume {{.VolumeID}}" : "",
      .warning_key = "VolumeID",
      .failure = failure,
  };
}

// Shared by both listings and by the detail fetch of instance-list-volumes, so a failed per-volume
// fetch there ends with the same text as a failed list request.
constexpr std::string_view kListFailure = "Failed to list volumes.";

}  // namespace

// ---------------------------------------------------------------------------
// volumes, instance-list-volumes, volume

cli::MaybeError Volumes::List(cli::Context& run) {
  // Built once, on the first run, and reused. It holds only texts and member pointers, so nothing
  // carries from one run to the next. It names no .argument, because volumes takes no positional
  // argument.
  static const shared::Listing<vol::QcloudCloudinstancesVolumesGetallOperation, Ref> listing{
      .progress = "Listing volumes under account {{.AccountName}} as user {{.Username}}...",
      .failure = kListFailure,
      .items = &models::Volumes::Volumes,
      .columns = ReferenceColumns(),
  };
  // An empty failure: with --long, a volume whose fetch fails is warned about and the rest are
  // still shown.
  static const auto details = VolumeDetails("");
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Volumes::InstanceVolumes(cli::Context& run) {
  // The positional INSTANCE goes into QvmInstanceID through .argument and is named under the
  // entity key Instance, the placeholder in the progress text.
  static const shared::Listing<vol::QcloudQvminstancesVolumesGetallOperation, Ref> listing{
      .missing = "Instance ID is required",
      .argument = &vol::QcloudQvminstancesVolumesGetallParams::QvmInstanceID,
      .entity = "Instance",
      .progress = "Listing volumes attached to instance {{.Instance}} under account {{.AccountName}} as user "
                  "{{.Username}}...",
      .failure = kListFailure,
      .items = &models::Volumes::Volumes,
      .columns = ReferenceColumns(),
  };
  // Here a failed per-volume fetch under --long ends the command with kListFailure rather than
  // being skipped.
  static const auto details = VolumeDetails(kListFailure);
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Volumes::Get(cli::Context& run) {
  // The argument fills VolumeID, but the entity key is VolumeName because that is the placeholder
  // the progress text uses. The usage accepts an id or a name in that position.
  static const shared::Show<vol::QcloudCloudinstancesVolumesGetOperation> show{
      .missing = "volume id is required",
      .argument = &vol::QcloudCloudinstancesVolumesGetParams::VolumeID,
      .entity = "VolumeName",
      .progress = "Getting volume {{.VolumeName}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to show volume.",
  };
  // The callback captures this so the returned volume goes through print, the same detail view
  // used after create and update.
  return shared::RunShow(*this, run, show, [this](const Volume& v) { print(v); });
}

// A DetailView row is filled for each entry of VolumeFields, in order, so reordering VolumeFields
// changes both this view and the long listing.
void Volumes::print(const models::Volume& volume) {
  shared::DetailView view;
  for (const auto& field : VolumeFields()) view.Row(field.heading, field.cell(volume));
  view.Print(*UI);
}

// ---------------------------------------------------------------------------
// volume-create, volume-update

cli::MaybeError Volumes::Create(cli::Context& run) {
  // There is no .argument: the positional VOLUME_NAME is only placed in the values under
  // VolumeName, where the build reads it. Only a 202 answer is listed.
  static const shared::Change<vol::QcloudCloudinstancesVolumesPostOperation> change{
      .missing = "Volume name is required",
      .entity = "VolumeName",
      .progress = "Creating volume {{.VolumeName}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to create volume.",
      .answers = {{.status = 202}},
  };
  // The callback captures run by reference, which is valid because RunChange is called in this
  // same frame. It returns a text when the options are rejected and nullopt once the body is set.
  auto build = [&run](vol::QcloudCloudinstancesVolumesPostParams& params,
                      i18n::Values& values) -> std::optional<std::string_view> {
    const std::string type = run.String(kType);
    const double size = run.Float64(kSize);
    const std::string policy = run.String(kAffinityPolicy);
    const std::string affinity_volume = run.String(kAffinityVolume);
    // 0 is the declared default of --size, so leaving it out trips this check. Only an exact 0 is
    // caught: for example, --type ssd alone fails here, while --type ssd --size 20 passes on.
    if (size == 0 || type.empty()) return "Volume type and volume size are required.";
    // The reverse case is accepted: --affinity-volume without --affinity-policy passes this check,
    // and the block below then sends neither affinity field.
    if (!policy.empty() && affinity_volume.empty()) return "affinityVolume required if affinityPolicy provided.";
    models::CreateDataVolume body;
    // The name is read from the values filled under the entity key VolumeName, not from run.
    body.Name = values.at("VolumeName");
    body.DiskType = type;
    body.Size = size;
    if (!policy.empty()) {
      body.AffinityPolicy = policy;
      body.AffinityVolume = affinity_volume;
    }
    // Shareable is always set here, false when --shareable is absent. Update, by contrast, sets it
    // only when the option is given.
    body.Shareable = run.Bool(kShareable);
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Volume& v) { print(v); });
}

cli::MaybeError Volumes::Set(cli::Context& run) {
  // Update lists only a 200 answer; create lists 202.
  static const shared::Change<vol::QcloudCloudinstancesVolumesPutOperation> change{
      .missing = "Volume id is required",
      .entity = "VolumeID",
      .argument = &vol::QcloudCloudinstancesVolumesPutParams::VolumeID,
      .progress = "Updating volume {{.VolumeID}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to update volume.",
      .answers = {{.status = 200}},
  };
  auto build = [&run](vol::QcloudCloudinstancesVolumesPutParams& params,
                      i18n::Values&) -> std::optional<std::string_view> {
    models::UpdateVolume body;
    const std::string name = run.String(kName);
    if (!name.empty()) body.Name = name;
    // Size is always assigned, and it is 0 when --size is left out; the check below treats a 0
    // size as no size given.
    body.Size = run.Float64(kSize);
    // A yes-or-no setting is sent only when its option is given, with the
    // value given: a rename leaves a bootable or shareable volume as it is.
    if (run.IsSet(kBootable)) body.Bootable = run.Bool(kBootable);
    if (run.IsSet(kShareable)) body.Shareable = run.Bool(kShareable);
    // For example, `volume-update v1` with no options, or with only --size 0, ends with this text
    // and sends nothing. A given --bootable or --shareable counts even when false, since it sets
    // the field.
    if (body.Size == 0 && !body.Name && !body.Bootable && !body.Shareable) {
      return "Please pass at least one parameter to update.";
    }
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Volume& v) { print(v); });
}

// ---------------------------------------------------------------------------
// volume-delete, volume-attach, volume-detach

cli::MaybeError Volumes::Delete(cli::Context& run) {
  // progress_always and colored are set here as they are for attach and detach, except that
  // colored is left at its default there. The answer text fills {{.VolumeID}} from the positional
  // argument.
  static const shared::Change<vol::QcloudCloudinstancesVolumesDeleteOperation> change{
      .missing = "Volume id is required",
      .entity = "VolumeID",
      .argument = &vol::QcloudCloudinstancesVolumesDeleteParams::VolumeID,
      .progress = "Deleting volume {{.VolumeID}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .failure = "Failed to delete volume.",
      .answers = {{.status = 200, .text = "Volume ID {{.VolumeID}} is deleted.", .done = true, .colored = false}},
      .nothing = "Volume deletion failure, unknown error",
  };
  // The build is nullptr because delete reads no options and sends no body; kNoView because there
  // is no volume to print.
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

namespace {

// Attach and detach name the instance with --instance.
template <class Params>
shared::Build<Params> OnInstance(cli::Context& run) {
  // The returned callback holds run by reference, so it must be used within the command's own
  // call, as Attach and Detach do.
  return [&run](Params& params, i18n::Values& values) -> std::optional<std::string_view> {
    const std::string instance = run.String(kInstance);
    // For example, `volume-attach v1` without --instance ends here, before any request.
    if (instance.empty()) return "Instance is required.";
    params.QvmInstanceID = instance;
    // This fills {{.InstanceID}}, which both the progress text and the answer text of attach and
    // detach use.
    values["InstanceID"] = instance;
    return std::nullopt;
  };
}

}  // namespace

// Both print text, with or without --json.
cli::MaybeError Volumes::Attach(cli::Context& run) {
  // Attach lists 200 as its answer, while Detach lists 202; each answer's text is the success
  // message.
  static const shared::Change<vol::QcloudQvminstancesVolumesPostOperation> change{
      .missing = "Volume id is required",
      .entity = "VolumeID",
      .argument = &vol::QcloudQvminstancesVolumesPostParams::VolumeID,
      .progress = "Attaching volume {{.VolumeID}} to instance {{.InstanceID}} under account {{.AccountName}} as user "
                  "{{.Username}}...",
      .progress_always = true,
      .failure = "Failed to attach volume.",
      .answers = {{.status = 200, .text = "Volume ID {{.VolumeID}} is attached to instance {{.InstanceID}}.", .done = true}},
      .nothing = "Failed to attach volume.",
  };
  // OnInstance is instantiated with each operation's own params type, because QvmInstanceID is set
  // as a member of that type.
  return shared::RunChange(*this, run, change, OnInstance<vol::QcloudQvminstancesVolumesPostParams>(run),
                           shared::kNoView);
}

cli::MaybeError Volumes::Detach(cli::Context& run) {
  // The fields mirror Attach apart from the 202 status and the wording of the texts.
  static const shared::Change<vol::QcloudQvminstancesVolumesDeleteOperation> change{
      .missing = "Volume id is required",
      .entity = "VolumeID",
      .argument = &vol::QcloudQvminstancesVolumesDeleteParams::VolumeID,
      .progress = "Detaching volume {{.VolumeID}} from instance {{.InstanceID}} under account {{.AccountName}} as "
                  "user {{.Username}}...",
      .progress_always = true,
      .failure = "Failed to detach volume.",
      .answers = {{.status = 202,
                   .text = "Volume ID {{.VolumeID}} is detached from instance {{.InstanceID}}.",
                   .done = true}},
      .nothing = "Failed to detach volume.",
  };
  return shared::RunChange(*this, run, change, OnInstance<vol::QcloudQvminstancesVolumesDeleteParams>(run),
                           shared::kNoView);
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> VolumeCommands() {
  using i18n::T;
  const std::string category = "Volumes";
  // The order of this list is the order of the declarations handed on. volume-delete declares no
  // flags, so it accepts no --json; the other seven commands each declare shared::JSONFlag.
  return {
      shared::Declare({
          .name = "volumes",
          .alias = "vols",
          .category = category,
          .usage = "volumes [--long] [--json]",
          .description = T("List all volumes"),
          .flags = {shared::LongFlag(T("Retrieve all volume details")),
                    shared::JSONFlag()},
      }, &Volumes::List),
      shared::Declare({
          .name = "volume",
          .alias = "vol",
          .category = category,
          .usage = "volume VOLUME_ID [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("View details of a volume"),
          .flags = {shared::JSONFlag()},
      }, &Volumes::Get),
      shared::Declare({
          .name = "volume-create",
          .alias = "volc",
          .category = category,
          .usage = "volume-create VOLUME_NAME --type TYPE --size SIZE [--shareable] [--affinity-policy] [--affinity-volume][--json]",
          .args_usage = T("\n\n   VOLUME_NAME: The name of the volume"),
          .description = T("Create a volume"),
          .flags = {cli::StringFlag(kType, T("Type of the volume (use 'kvocloud qi storage-types' to see available storage types in the targeted region)")),
                    cli::Float64Flag(kSize, T("Size of the volume (in GB)"), 0),
                    cli::BoolFlag(kShareable, T("Whether volume can be attached to multiple VMs")),
                    cli::StringFlag(kAffinityPolicy, T("Affinity policy for data volume being created; requires affinity-volume to be specified. Allowable values: [affinity,anti-affinity]")),
                    cli::StringFlag(kAffinityVolume, T("Volume (ID or Name)to base volume affinity policy against; required if affinity-policy provided")),
                    shared::JSONFlag()},
      }, &Volumes::Create),
      shared::Declare({
          .name = "volume-delete",
          .alias = "vold",
          .category = category,
          .usage = "volume-delete VOLUME_ID",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("Delete a volume"),
      }, &Volumes::Delete),
      shared::Declare({
          .name = "volume-update",
          .alias = "volu",
          .category = category,
          .usage = "volume-update VOLUME_ID [--bootable] [--name NEW_NAME] [--size NEW_SIZE] [--shareable] [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("Update a volume"),
          .flags = {cli::BoolFlag(kBootable, T("New volume bootable value")),
                    cli::StringFlag(kName, T("New name of the volume")),
                    cli::Float64Flag(kSize, T("New size of the volume"), 0),
                    cli::BoolFlag(kShareable, T("New value for whether volume can be attached to multiple VMs")),
                    shared::JSONFlag()},
      }, &Volumes::Set),
      shared::Declare({
          .name = "volume-attach",
          .alias = "volat",
          .category = category,
          .usage = "volume-attach VOLUME_ID --instance INSTANCE [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume, INSTANCE: The unique identifier or name of the instance"),
          .description = T("Attach a volume to an instance"),
          .flags = {cli::StringFlag(kInstance, T("Instance to attach the volume to")),
                    shared::JSONFlag()},
      }, &Volumes::Attach),
      shared::Declare({
          .name = "volume-detach",
          .alias = "voldt",
          .category = category,
          .usage = "volume-detach VOLUME_ID --instance INSTANCE [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume, INSTANCE: The unique identifier or name of the instance"),
          .description = T("Detach a volume from an instance"),
          .flags = {cli::StringFlag(kInstance, T("Instance to detach the volume from")),
                    shared::JSONFlag()},
      }, &Volumes::Detach),
      shared::Declare({
          .name = "instance-list-volumes",
          .alias = "inlv",
          .category = category,
          .usage = "instance-list-volumes INSTANCE [--long] [--json]",
          .args_usage = T("\n\n   INSTANCE: The unique identifier or name of the instance"),
          .description = T("Get a list of volumes attached to an instance"),
          .flags = {shared::LongFlag(T("Retrieve all volume details")),
                    shared::JSONFlag()},
      }, &Volumes::InstanceVolumes),
  };
}

}  // namespace qi::plugin::commands::storage
