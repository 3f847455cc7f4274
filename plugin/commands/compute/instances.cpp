#include "plugin/commands/compute/instances.h"

#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"
#include "models/qvm_instance_list.h"
#include "plugin/commands/compute/create_body.h"
#include "plugin/commands/compute/headings.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/command.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::compute {

namespace vm = client::q_cloud_q_vm_instances;
using i18n::T;
using sdk::terminal::EntityNameColor;
using shared::Date;
using shared::Join;
using shared::Number;
using shared::Text;

Instances NewInstances(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Instances(common::NewUIWithContextAndClient(ui, context));
}

namespace {

template <class P>
P WithInstance(P params, sdk::plugin::PluginContext& context) {
  params.WithCloudInstanceID(utils::GetInstanceID(context));
  return params;
}

// The JSON array of the records a list holds (null entries as null).
template <class List>
void WriteList(platform::json::Writer& w, const List& list) {
  w.BeginArray();
  for (const auto& item : list) {
    if (item) {
      models::WriteJSON(w, *item);
    } else {
      w.Null();
    }
  }
  w.EndArray();
}

// The list a creation answer holds; null when the service sent none.
const models::QVMInstanceList* ListOf(const std::optional<models::QVMInstanceList>& list) {
  return list ? &*list : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// instances, instance

cli::MaybeError Instances::List(cli::Context& run) {
  shared::ProgressUnlessJSON(*UI, *Context, run, "Listing instances under account {{.AccountName}} as user {{.Username}}...");
  auto params = WithInstance(vm::NewQcloudQvminstancesGetallParams(), *Context);
  auto [ok, err] = Client.QCloudqVMInstances->QcloudQvminstancesGetall(&params, utils::BearerTokenAndCRN(*Context));
  if (err || !ok) return utils::FailGotError(err, *UI);
  static const std::vector<std::optional<models::QVMInstanceReference>> kNone;
  const auto& refs = ok->Payload && ok->Payload->QvmInstances ? *ok->Payload->QvmInstances : kNone;
  const Headings& h = H();

  if (!run.Bool("long")) {
    if (shared::WantsJSON(run)) return utils::WriteJSONWith([&ok = ok](platform::json::Writer& w) { ok->WriteJSON(w); }, *UI);
    std::vector<std::optional<models::QVMInstanceReference>> listed;
    if (ok->Payload && ok->Payload->QvmInstances) listed = std::move(*ok->Payload->QvmInstances);
    shared::PrintTable(*UI, {h.ID, h.Name, h.Path}, std::move(listed), [](const auto& ref) -> std::vector<std::string> {
      if (!ref) return {"-", "-", "-"};
      return {Text(ref->QvmInstanceID), Text(ref->ServerName), Text(ref->Href)};
    });
    return std::nullopt;
  }

  auto instances = shared::FetchEach<std::shared_ptr<models::QVMInstance>>(
      *UI, refs, [](const models::QVMInstanceReference& r) -> const std::optional<std::string>& { return r.QvmInstanceID; },
      [&](const std::string& id) -> std::optional<std::shared_ptr<models::QVMInstance>> {
        auto one = WithInstance(vm::NewQcloudQvminstancesGetParams(), *Context);
        one.WithQvmInstanceID(id);
        auto [got, failure] = Client.QCloudqVMInstances->QcloudQvminstancesGet(&one, utils::BearerTokenAndCRN(*Context));
        if (failure || !got || !got->Payload) return std::nullopt;
        return got->Payload;
      },
      "Unable to fetch details for instance {{.InstanceID}}", "InstanceID");

  if (shared::WantsJSON(run)) return utils::WriteJSONWith([&](platform::json::Writer& w) { WriteList(w, instances); }, *UI);
  shared::PrintTable(*UI,
                     {h.ID, h.Name, h.CPUCores, h.Memory, h.ProcessorType, h.Networks, h.Volumes, h.Image, h.Status,
                      h.Fault},
                     instances, [](const std::shared_ptr<models::QVMInstance>& i) -> std::vector<std::string> {
                       return {Text(i->QvmInstanceID), Text(i->ServerName), Number(i->Processors), Number(i->Memory),
                               Text(i->ProcType),      Join(i->NetworkIDs), Join(i->VolumeIDs),  Text(i->ImageID),
                               Text(i->Status),        i->Fault ? Number(i->Fault->Code) : "-"};
                     });
  return std::nullopt;
}

cli::MaybeError Instances::Get(cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Getting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                             {{"InstanceID", *id}});
  auto params = WithInstance(vm::NewQcloudQvminstancesGetParams(), *Context);
  params.WithQvmInstanceID(*id);
  auto [ok, err] = Client.QCloudqVMInstances->QcloudQvminstancesGet(&params, utils::BearerTokenAndCRN(*Context));
  if (err || !ok) return utils::FailGotError(err, *UI);
  static const models::QVMInstance kEmpty;
  const models::QVMInstance& instance = ok->Payload ? *ok->Payload : kEmpty;
  if (shared::WantsJSON(run)) return utils::WriteJSON(instance, *UI);
  printInstance(instance);
  return std::nullopt;
}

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
  if (i.Addresses) {
    for (const auto& a : *i.Addresses) {
      if (!a) continue;  // a null entry carries no address
      std::string cell = h.InternalAddress + a->IP;
      if (!a->ExternalIP.empty()) cell += ", " + h.ExternalAddress + a->ExternalIP;
      cell += ", " + h.MacAddress + a->MacAddress;
      view.Row(h.Address, std::move(cell));
    }
  }
  if (i.Fault) {
    view.Row(h.FaultCode, Number(i.Fault->Code))
        .Row(h.FaultDate, Date(i.Fault->Created))
        .Row(h.FaultMessage, i.Fault->Message)
        .Row(h.FaultDetails, i.Fault->Details);
  }
  if (i.Health) {
    view.Row(h.LastHealthUpdate, i.Health->LastUpdate)
        .Row(h.HealthReason, i.Health->Reason)
        .Row(h.HealthStatus, i.Health->Status);
  }
  if (i.Srcs) {
    for (const auto& group : *i.Srcs) {
      std::string cell;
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
  view.Print(*UI);
}

// ---------------------------------------------------------------------------
// instance-create

cli::MaybeError Instances::Create(cli::Context& run) {
  auto name = shared::OneArgument(run);
  if (!name) return shared::Fail(*UI, "Instance name is required.");
  CreateBody built = BuildCreateBody(run, *name);
  if (!built.body) return shared::Fail(*UI, built.failure);
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Creating instance {{.InstanceName}} under account {{.AccountName}} as user {{.Username}}...",
                             {{"InstanceName", *name}});
  auto params = WithInstance(vm::NewQcloudQvminstancesPostParams(), *Context);
  params.WithBody(std::move(*built.body));
  auto [ok, created, accepted, err] =
      Client.QCloudqVMInstances->QcloudQvminstancesPost(&params, utils::BearerTokenAndCRN(*Context));
  if (err) return utils::FailGotError(err, *UI);

  auto show = [&](const auto& payload, std::string_view text, bool with_date) -> cli::MaybeError {
    const models::QVMInstanceList* list = ListOf(payload);
    if (shared::WantsJSON(run)) {
      return utils::WriteJSONWith(
          [&](platform::json::Writer& w) {
            if (list) {
              WriteList(w, *list);
            } else {
              w.Null();
            }
          },
          *UI);
    }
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
  if (ok) return show(ok->Payload, "Instance {{.InstanceName}} already exists, created on {{.CreationDate}}.", true);
  if (created) return show(created->Payload, "Instance {{.InstanceName}} created.", false);
  if (accepted) return show(accepted->Payload, "Instance {{.InstanceName}} accepted.", false);
  return shared::Fail(*UI, "Instance creation failure, no instance returned");
}

// ---------------------------------------------------------------------------
// instance-update, instance-delete, actions, capture, console

cli::MaybeError Instances::Set(cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required.");
  models::QVMInstanceUpdate body;
  body.Memory = run.Float64("memory");
  body.ServerName = run.String("name");
  body.Processors = run.Float64("processors");
  body.ProcType = run.String("processor-type");
  if (body.Memory == 0 && body.ServerName.empty() && body.Processors == 0 && body.ProcType.empty()) {
    return shared::Fail(*UI, "Please pass at least one parameter to update.");
  }
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Updating instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                             {{"InstanceID", *id}});
  auto params = WithInstance(vm::NewQcloudQvminstancesPutParams(), *Context);
  params.WithQvmInstanceID(*id);
  params.WithBody(std::move(body));
  auto [accepted, err] = Client.QCloudqVMInstances->QcloudQvminstancesPut(&params, utils::BearerTokenAndCRN(*Context));
  if (err || !accepted) return utils::FailGotError(err, *UI);
  static const models::QVMInstanceUpdateResponse kEmpty;
  const models::QVMInstanceUpdateResponse& r = accepted->Payload ? *accepted->Payload : kEmpty;
  if (shared::WantsJSON(run)) return utils::WriteJSON(r, *UI);
  const Headings& h = H();
  shared::DetailView()
      .Row(h.Name, r.ServerName)
      .Row(h.CPUCores, Number(r.Processors))
      .Row(h.ProcessorType, r.ProcType)
      .Row(h.Memory, Number(r.Memory))
      .Row(h.Status, r.StatusURL)
      .Print(*UI);
  return std::nullopt;
}

cli::MaybeError Instances::Delete(cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  shared::Progress(*UI, *Context, "Deleting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                   {{"InstanceID", *id}});
  auto params = WithInstance(vm::NewQcloudQvminstancesDeleteParams(), *Context);
  params.WithQvmInstanceID(*id);
  auto [ok, err] = Client.QCloudqVMInstances->QcloudQvminstancesDelete(&params, utils::BearerTokenAndCRN(*Context));
  if (err) return utils::FailGotError(err, *UI);
  if (!ok) return shared::Fail(*UI, "Instance deletion failure, unknown error");
  return shared::Done(*UI, "Instance {{.InstanceID}} is deleted.", {{"InstanceID", *id}});
}

cli::MaybeError Instances::instanceAction(std::string_view action, cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  shared::Progress(*UI, *Context,
                   "Performing action {{.ActionName}} for instance {{.InstanceID}} under account {{.AccountName}} as "
                   "user {{.Username}}...",
                   {{"ActionName", std::string(action)}, {"InstanceID", *id}});
  models::QVMInstanceAction body;
  body.Action = std::string(action);
  auto params = WithInstance(vm::NewQcloudQvminstancesActionPostParams(), *Context);
  params.WithQvmInstanceID(*id);
  params.WithBody(std::move(body));
  auto [ok, err] = Client.QCloudqVMInstances->QcloudQvminstancesActionPost(&params, utils::BearerTokenAndCRN(*Context));
  if (err) return utils::FailGotError(err, *UI);
  if (!ok) return shared::Fail(*UI, "Failed to perform requested action.");
  return shared::Done(*UI, "Action {{.InstanceAction}} complete for instance {{.InstanceID}}.",
                      shared::Entities({{"InstanceAction", std::string(action)}, {"InstanceID", *id}}));
}

cli::MaybeError Instances::Capture(cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  const std::string destination = run.String("destination");
  const std::string name = run.String("name");
  if (destination.empty() || name.empty()) return shared::Fail(*UI, "destination and name are required.");
  models::QVMInstanceCapture body;
  body.CaptureDestination = destination;
  body.CaptureName = name;
  body.CaptureVolumeIDs = shared::Words(run.String("volumes"));
  if (destination == "cloud-storage" || destination == "both") {
    const std::string access = run.String("access-key");
    const std::string secret = run.String("secret-key");
    const std::string region = run.String("region");
    const std::string path = run.String("image-path");
    if (access.empty() || secret.empty() || region.empty() || path.empty()) {
      return shared::Fail(
          *UI, "You must specify access-key, secret-key, region, and image-path when destination includes cloud-storage.");
    }
    body.CloudStorageAccessKey = access;
    body.CloudStorageSecretKey = secret;
    body.CloudStorageRegion = region;
    body.CloudStorageImagePath = path;
  }
  shared::Progress(*UI, *Context, "Capturing instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                   {{"InstanceID", *id}});
  auto params = WithInstance(vm::NewQcloudQvminstancesCapturePostParams(), *Context);
  params.WithQvmInstanceID(*id);
  params.WithBody(std::move(body));
  auto [ok, accepted, err] =
      Client.QCloudqVMInstances->QcloudQvminstancesCapturePost(&params, utils::BearerTokenAndCRN(*Context));
  if (err) return utils::FailGotError(err, *UI);
  if (!ok && !accepted) return shared::Fail(*UI, "Instance capture failure, unknown error");
  return shared::Done(*UI, "Instance {{.InstanceID}} capture has started.", {{"InstanceID", *id}});
}

cli::MaybeError Instances::GetConsole(cli::Context& run) {
  auto id = shared::OneArgument(run);
  if (!id) return shared::Fail(*UI, "Instance ID is required");
  shared::ProgressUnlessJSON(*UI, *Context, run,
                             "Getting console for instance {{.InstanceID}} under account {{.AccountName}} as user "
                             "{{.Username}}...",
                             {{"InstanceID", *id}});
  auto params = WithInstance(vm::NewQcloudQvminstancesConsolePostParams(), *Context);
  params.WithQvmInstanceID(*id);
  auto [created, err] =
      Client.QCloudqVMInstances->QcloudQvminstancesConsolePost(&params, utils::BearerTokenAndCRN(*Context));
  if (err || !created) return utils::FailGotError(err, *UI);
  static const models::QVMInstanceConsole kEmpty;
  const models::QVMInstanceConsole& console = created->Payload ? *created->Payload : kEmpty;
  if (shared::WantsJSON(run)) return utils::WriteJSON(console, *UI);
  const Headings& h = H();
  shared::DetailView().Row(h.Name, *id).Row(h.ConsoleURL, Text(console.ConsoleURL)).Print(*UI);
  return std::nullopt;
}

}  // namespace qi::plugin::commands::compute
