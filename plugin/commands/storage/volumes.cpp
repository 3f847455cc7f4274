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

Volumes NewVolumes(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Volumes(common::NewUIWithContextAndClient(ui, context));
}

namespace {

using Ref = models::VolumeReference;
using Volume = models::Volume;
using Columns = std::vector<shared::Column<Volume>>;

// The fields of one volume, in the order of its detail view and of the long
// listing's columns.
const Columns& VolumeFields() {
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
  return fields;
}

// The short listing's columns.
std::vector<shared::Column<Ref>> ReferenceColumns() {
  const Headings& h = H();
  return {{h.ID, [](const Ref& r) { return Text(r.VolumeID); }},
          {h.Name, [](const Ref& r) { return Text(r.Name); }},
          {h.Address, [](const Ref& r) { return Text(r.Href); }}};
}

// --long: every listed volume fetched by its id. A failed fetch is skipped
// with the warning, or, with failure set, ends the command.
shared::Details<Ref, vol::QcloudCloudinstancesVolumesGetOperation, Volume> VolumeDetails(std::string_view failure) {
  return {
      .id = &Ref::VolumeID,
      .detail_id = &vol::QcloudCloudinstancesVolumesGetParams::VolumeID,
      .columns = VolumeFields(),
      .warning = failure.empty() ? "Unable to fetch details for volume {{.VolumeID}}" : "",
      .warning_key = "VolumeID",
      .failure = failure,
  };
}

constexpr std::string_view kListFailure = "Failed to list volumes.";

}  // namespace

// ---------------------------------------------------------------------------
// volumes, instance-list-volumes, volume

cli::MaybeError Volumes::List(cli::Context& run) {
  static const shared::Listing<vol::QcloudCloudinstancesVolumesGetallOperation, Ref> listing{
      .progress = "Listing volumes under account {{.AccountName}} as user {{.Username}}...",
      .failure = kListFailure,
      .items = &models::Volumes::Volumes,
      .columns = ReferenceColumns(),
  };
  static const auto details = VolumeDetails("");
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Volumes::InstanceVolumes(cli::Context& run) {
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
  static const auto details = VolumeDetails(kListFailure);
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Volumes::Get(cli::Context& run) {
  static const shared::Show<vol::QcloudCloudinstancesVolumesGetOperation> show{
      .missing = "volume id is required",
      .argument = &vol::QcloudCloudinstancesVolumesGetParams::VolumeID,
      .entity = "VolumeName",
      .progress = "Getting volume {{.VolumeName}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to show volume.",
  };
  return shared::RunShow(*this, run, show, [this](const Volume& v) { print(v); });
}

void Volumes::print(const models::Volume& volume) {
  shared::DetailView view;
  for (const auto& field : VolumeFields()) view.Row(field.heading, field.cell(volume));
  view.Print(*UI);
}

// ---------------------------------------------------------------------------
// volume-create, volume-update

cli::MaybeError Volumes::Create(cli::Context& run) {
  static const shared::Change<vol::QcloudCloudinstancesVolumesPostOperation> change{
      .missing = "Volume name is required",
      .entity = "VolumeName",
      .progress = "Creating volume {{.VolumeName}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to create volume.",
      .answers = {{.status = 202}},
  };
  auto build = [&run](vol::QcloudCloudinstancesVolumesPostParams& params,
                      i18n::Values& values) -> std::optional<std::string_view> {
    const std::string type = run.String("type");
    const double size = run.Float64("size");
    const std::string policy = run.String("affinity-policy");
    const std::string affinity_volume = run.String("affinity-volume");
    if (size == 0 || type.empty()) return "Volume type and volume size are required.";
    if (!policy.empty() && affinity_volume.empty()) return "affinityVolume required if affinityPolicy provided.";
    models::CreateDataVolume body;
    body.Name = values.at("VolumeName");
    body.DiskType = type;
    body.Size = size;
    if (!policy.empty()) {
      body.AffinityPolicy = policy;
      body.AffinityVolume = affinity_volume;
    }
    body.Shareable = run.Bool("shareable");
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Volume& v) { print(v); });
}

cli::MaybeError Volumes::Set(cli::Context& run) {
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
    const std::string name = run.String("name");
    if (!name.empty()) body.Name = name;
    body.Size = run.Float64("size");
    // A yes-or-no setting is sent only when its option is given, with the
    // value given: a rename leaves a bootable or shareable volume as it is.
    if (run.IsSet("bootable")) body.Bootable = run.Bool("bootable");
    if (run.IsSet("shareable")) body.Shareable = run.Bool("shareable");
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
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

namespace {

// Attach and detach name the instance with --instance.
template <class Params>
shared::Build<Params> OnInstance(cli::Context& run) {
  return [&run](Params& params, i18n::Values& values) -> std::optional<std::string_view> {
    const std::string instance = run.String("instance");
    if (instance.empty()) return "Instance is required.";
    params.QvmInstanceID = instance;
    values["InstanceID"] = instance;
    return std::nullopt;
  };
}

}  // namespace

// Both print text, with or without --json.
cli::MaybeError Volumes::Attach(cli::Context& run) {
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
  return shared::RunChange(*this, run, change, OnInstance<vol::QcloudQvminstancesVolumesPostParams>(run),
                           shared::kNoView);
}

cli::MaybeError Volumes::Detach(cli::Context& run) {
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

}  // namespace qi::plugin::commands::storage
