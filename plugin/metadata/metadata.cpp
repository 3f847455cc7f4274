#include "plugin/metadata/metadata.h"

#include <algorithm>

#include "plugin/i18n/i18n.h"

namespace qi::plugin::metadata {

namespace cli = platform::cli;
using i18n::T;

std::vector<cli::Command> SortedCommands;
sdk::plugin::Namespace PluginNamespace;
std::string PluginHelpTemplate;

namespace {

constexpr char kNamespace[] = "qi";

// The translated members of the family tables, filled by Init.
struct FamilyTables {
  std::vector<cli::Command> services, images, keys, instances, networks, storage_types, volumes, hosts, regions;
};
FamilyTables tables;

struct EntrySpec {
  std::string name{};
  std::string alias{};
  std::string category{};
  std::string usage{};        // after the prefix
  std::string args_usage{};   // translated
  std::string description{};  // translated
  bool hidden = false;
  std::vector<cli::Flag> flags{};
};

cli::Command Entry(EntrySpec spec) {
  cli::Command c;
  c.name = std::move(spec.name);
  if (!spec.alias.empty()) c.aliases.push_back(std::move(spec.alias));
  c.category = std::move(spec.category);
  c.usage = cliprefix() + spec.usage;
  c.args_usage = std::move(spec.args_usage);
  c.description = std::move(spec.description);
  c.hidden = spec.hidden;
  c.flags = std::move(spec.flags);
  return c;
}

cli::Flag JSONFlag() { return cli::BoolFlag("json", T("Format output in JSON")); }

std::vector<cli::Command> serviceCommands() {
  const std::string category = "Services";
  return {
      Entry({
          .name = "service-list",
          .alias = "sl",
          .category = category,
          .usage = "service-list [--json]",
          .description = T("List all services for this account and region"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "service-target",
          .alias = "st",
          .category = category,
          .usage = "service-target SERVICE_ID",
          .args_usage = T("\n\n   SERVICE_ID: The unique identifier of the service"),
          .description = T("Target a service"),
      }),
  };
}

std::vector<cli::Command> imageCommands() {
  const std::string category = "Images";
  return {
      Entry({
          .name = "images",
          .alias = "imgs",
          .category = category,
          .usage = "images [--long] [--json]",
          .description = T("List all images for this account"),
          .flags = {cli::BoolFlag("long", T("Retrieve all image details")),
                    JSONFlag()},
      }),
      Entry({
          .name = "image",
          .alias = "img",
          .category = category,
          .usage = "image IMAGE_ID [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("View details of an image"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "image-create",
          .alias = "imgc",
          .category = category,
          .usage = "image-create IMAGE_ID [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Create a copy of an image from the image catalog in this account"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "image-delete",
          .alias = "imgd",
          .category = category,
          .usage = "image-delete IMAGE_ID",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Delete an image from this account"),
      }),
      Entry({
          .name = "image-import",
          .alias = "imgi",
          .category = category,
          .usage = "image-import IMAGE_NAME --image-path PATH --os-type OSTYPE --access-key KEY --secret-key KEY [--json]",
          .args_usage = T("\n\n   IMAGE_NAME: The desired name of the image"),
          .description = T("Import an image from Kvo Cloud Object Storage"),
          .flags = {cli::StringFlag("image-path", T("Path to image starting with service endpoint and ending with image filename")),
                    cli::StringFlag("os-type", T("Operating system contained in the image (redhat, sles, vyr, kvoi)")),
                    cli::StringFlag("access-key", T("Cloud Object Storage HMAC access key")),
                    cli::StringFlag("secret-key", T("Cloud Object Storage HMAC secret key")),
                    JSONFlag()},
      }),
      Entry({
          .name = "image-export",
          .alias = "imgex",
          .category = category,
          .usage = "image-export IMAGE_NAME --bucket BUCKET_NAME --region REGION_NAME --access-key KEY --secret-key KEY [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Export an image from Kvo Cloud Object Storage"),
          .flags = {cli::StringFlag("bucket", T("Cloud Object Storage bucket name")),
                    cli::StringFlag("region", T("Cloud Object Storage region (zq-tola, zq-mira, zr-ka)")),
                    cli::StringFlag("access-key", T("Cloud Object Storage HMAC access key")),
                    cli::StringFlag("secret-key", T("Cloud Object Storage HMAC secret key")),
                    JSONFlag()},
      }),
      Entry({
          .name = "image-list-catalog",
          .alias = "imglc",
          .category = category,
          .usage = "image-list-catalog [--long] [--json]",
          .description = T("List images available in the regional image catalog"),
          .flags = {cli::BoolFlag("long", T("Retrieve all image details")),
                    JSONFlag()},
      }),
  };
}

std::vector<cli::Command> keyCommands() {
  const std::string category = "SSH-Keys";
  return {
      Entry({
          .name = "keys",
          .alias = "",
          .category = category,
          .usage = "keys [--json]",
          .description = T("List all keys"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "key",
          .alias = "",
          .category = category,
          .usage = "key KEY_NAME [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("View details of a key"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "key-create",
          .alias = "keyc",
          .category = category,
          .usage = "key-create KEY_NAME --key KEY [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Import an RSA public key"),
          .flags = {cli::StringFlag("key", T("SSH RSA key string")),
                    JSONFlag()},
      }),
      Entry({
          .name = "key-delete",
          .alias = "keyd",
          .category = category,
          .usage = "key-delete KEY_NAME",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Delete a key"),
      }),
      Entry({
          .name = "key-update",
          .alias = "keyu",
          .category = category,
          .usage = "key-update KEY_NAME --new-name NEW_NAME --new-key NEW_KEY [--json]",
          .args_usage = T("\n\n   KEY_NAME: The name of the key"),
          .description = T("Update the name of a key"),
          .flags = {cli::StringFlag("new-name", T("New name of the key")),
                    cli::StringFlag("new-key", T("SSH RSA key string")),
                    JSONFlag()},
      }),
  };
}

std::vector<cli::Command> instanceCommands() {
  const std::string category = "Instances";
  return {
      Entry({
          .name = "instances",
          .alias = "ins",
          .category = category,
          .usage = "instances [--long] [--json]",
          .description = T("List all server instances"),
          .flags = {cli::BoolFlag("long", T("Retrieve all instance details")),
                    JSONFlag()},
      }),
      Entry({
          .name = "instance",
          .alias = "in",
          .category = category,
          .usage = "instance INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("View details of a server instance"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "instance-capture",
          .alias = "incap",
          .category = category,
          .usage = "instance-capture INSTANCE_ID --destination DEST --name NAME [--volumes \"VOLUME1 VOLUME2\"] [--access-key KEY] [--secret-key KEY] [--region REGION] [--image-path TYPE]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Capture a server instance"),
          .flags = {cli::StringFlag("destination", T("Destination for the deployable image (image-catalog, cloud-storage, both)")),
                    cli::StringFlag("name", T("Name of the deployable image created for the captured instance")),
                    cli::StringFlag("volumes", T("Space separated list of identifiers or names of the volume(s) to capture with the instance")),
                    cli::StringFlag("access-key", T("Cloud Object Storage HMAC access key. Required if destination is cloud-storage.")),
                    cli::StringFlag("secret-key", T("Cloud Object Storage HMAC secret key. Required if destination is cloud-storage.")),
                    cli::StringFlag("region", T("Cloud Object Storage region (zq-tola, zq-mira, zr-ka). Required if destination is cloud-storage.")),
                    cli::StringFlag("image-path", T("Cloud Object Storage image path. Required if destination is cloud-storage."))},
      }),
      Entry({
          .name = "instance-create",
          .alias = "inc",
          .category = category,
          .usage = "instance-create INSTANCE_NAME --image IMAGE [--memory MEMORY] <--network \\\"NETWORK1 [IP1]\\\"> ...\n\t\t[--processors PROCESSORS] [--processor-type PROC_TYPE] [--volumes \\\"VOLUME1 VOLUME2\\\"] [--key-name NAME] [--sys-type TYPE] \n\t\t [--replicants NUMBER] [--replicant-scheme SCHEME] [--replicant-affinity-policy AFFINITY_POLICY] \n\t\t [--RadoXQT-license] [--RadoVZD-license] [--RadoJRW-license] [--RadoFYN-users NUMBER-USERS] [--json]",
          .args_usage = T("\n\n   INSTANCE_NAME: The name of the instance"),
          .description = T("Create a server instance"),
          .flags = {cli::StringFlag("image", T("Operating system image identifier or name")),
                    cli::Float64Flag("memory", T("Amount of memory (in GB) to allocate to the instance. Default is 2GB"), 2),
                    cli::StringSliceFlag("network", T("Space separated identifier/name of the network and optional IP address to associate with the instance")),
                    cli::Float64Flag("processors", T("Amount of processors to allocate to the instance. Default is 1 core"), 1),
                    cli::StringFlag("processor-type", T("Type of processors: 'shared' or 'dedicated' or 'capped"), "dedicated"),
                    cli::StringFlag("volumes", T("Space separated list of identifiers or names of the volume(s) to associate with the instance")),
                    cli::StringFlag("key-name", T("Name of SSH key")),
                    cli::StringFlag("sys-type", T("Name of System Type (\"r611\", \"t404\", \"t707\"). Default is \"r611\""), "r611"),
                    cli::StringFlag("storage-type", T("Storage type for server deployment when deploying a stock image")),
                    cli::Float64Flag("replicants", T("Number of duplicate instances to create in this request"), 0),
                    cli::StringFlag("replicant-scheme", T("Naming scheme to use for duplicate VMs (\"suffix\", \"prefix\")")),
                    cli::StringFlag("replicant-affinity-policy", T("Affinity policy to use when multicreate is used (\"affinity\", \"anti-affinity\")")),
                    cli::BoolFlag("RadoXQT-license", T("Rado XQT software license associated with the instance")),
                    cli::BoolFlag("RadoVZD-license", T("Rado VZD software license associated with the instance")),
                    cli::BoolFlag("RadoJRW-license", T("Rado JRW software license associated with the instance")),
                    cli::Float64Flag("RadoFYN-users", T("Number of Rado FYN users software license associated with the instance, default RadoFYNUsers=0 (no license)"), 0),
                    JSONFlag()},
      }),
      Entry({
          .name = "instance-delete",
          .alias = "ind",
          .category = category,
          .usage = "instance-delete INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Delete a server instance"),
      }),
      Entry({
          .name = "instance-update",
          .alias = "inu",
          .category = category,
          .usage = "instance-update INSTANCE_ID [--memory AMOUNT] [--name NEW_NAME] [--processors NUMBER] [--processor-type TYPE] [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Update a server instance"),
          .flags = {cli::Float64Flag("memory", T("New amount of memory for the server instance"), 0),
                    cli::StringFlag("name", T("New name of the server instance")),
                    cli::Float64Flag("processors", T("New amount of processors for the server instance"), 0),
                    cli::StringFlag("processor-type", T("New processor type for the server instance")),
                    JSONFlag()},
      }),
      Entry({
          .name = "instance-start",
          .alias = "instr",
          .category = category,
          .usage = "instance-start INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Start a server instance"),
      }),
      Entry({
          .name = "instance-stop",
          .alias = "instp",
          .category = category,
          .usage = "instance-stop INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Stop a server instance"),
      }),
      Entry({
          .name = "instance-hard-reboot",
          .alias = "inhrb",
          .category = category,
          .usage = "instance-hard-reboot INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Hard Restart the operating system of an instance"),
      }),
      Entry({
          .name = "instance-soft-reboot",
          .alias = "insrb",
          .category = category,
          .usage = "instance-soft-reboot INSTANCE_ID",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Soft Restart the operating system of an instance"),
      }),
      Entry({
          .name = "instance-get-console",
          .alias = "ingc",
          .category = category,
          .usage = "instance-get-console INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Get the console of an instance"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "instance-owner",
          .alias = "ino",
          .category = category,
          .usage = "instance-owner INSTANCE_ID [--json]",
          .args_usage = T("\n\n   INSTANCE_ID: The unique identifier or name of the instance"),
          .description = T("Get the resource and owner information of an instance"),
          .hidden = true,
          .flags = {JSONFlag()},
      }),
  };
}

std::vector<cli::Command> networkCommands() {
  const std::string category = "Networks";
  return {
      Entry({
          .name = "networks",
          .alias = "nets",
          .category = category,
          .usage = "networks [--long] [--json]",
          .description = T("List all networks"),
          .flags = {cli::BoolFlag("long", T("Retrieve all network details")),
                    JSONFlag()},
      }),
      Entry({
          .name = "network",
          .alias = "net",
          .category = category,
          .usage = "network NETWORK_ID [--json]",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("View details of a network"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "network-create-private",
          .alias = "netcpr",
          .category = category,
          .usage = "network-create-private NETWORK_NAME --cidr-block CIDR --ip-range \"startIP-endIP[,startIP-endIP]\" [--dns-servers \"DNS1 DNS2\"] [--gateway GATEWAY] [--json]",
          .args_usage = T("\n\n   NETWORK_NAME: The name of the network"),
          .description = T("Create a private network"),
          .flags = {cli::StringFlag("cidr-block", T("Network in CIDR notation (192.168.0.0/24)")),
                    cli::StringFlag("dns-servers", T("Space separated list of DNS Servers to use for this network")),
                    cli::StringFlag("gateway", T("Gateway to use for this network")),
                    cli::StringFlag("ip-range", T("IP Addresses range(s) for this network, format: startIP-endIP[,startIP-endIP]")),
                    JSONFlag()},
      }),
      Entry({
          .name = "network-create-public",
          .alias = "netcpu",
          .category = category,
          .usage = "network-create-public NETWORK_NAME [--dns-servers \"DNS1 DNS2\"] [--json]",
          .args_usage = T("\n\n   NETWORK_NAME: The name of the network"),
          .description = T("Create a public network"),
          .flags = {cli::StringFlag("dns-servers", T("Space separated list of DNS Servers to use for this network")),
                    JSONFlag()},
      }),
      Entry({
          .name = "network-delete",
          .alias = "netd",
          .category = category,
          .usage = "network-delete NETWORK_ID",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("Delete a network"),
      }),
      Entry({
          .name = "network-update",
          .alias = "netu",
          .category = category,
          .usage = "network-update NETWORK_ID [--name NETWORK_NAME] [--ip-range \"startIP-endIP[,startIP-endIP]\"] [--dns-servers \"DNS1 DNS2\"] [--gateway GATEWAY] [--json]",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("Update a network"),
          .flags = {cli::StringFlag("name", T("New name of the network")),
                    cli::StringFlag("dns-servers", T("Space separated list of new DNS Servers to use for this network")),
                    cli::StringFlag("gateway", T("New gateway to use for this network")),
                    cli::StringFlag("ip-range", T("New IP Addresses range(s) for this network, format: startIP-endIP[,startIP-endIP]")),
                    JSONFlag()},
      }),
  };
}

std::vector<cli::Command> storageTypeCommands() {
  const std::string category = "Storage Types";
  return {
      Entry({
          .name = "storage-types",
          .alias = "stypes",
          .category = category,
          .usage = "storage-types [--json]",
          .description = T("List all storage types for the targeted region"),
          .flags = {JSONFlag()},
      }),
  };
}

std::vector<cli::Command> volumeCommands() {
  const std::string category = "Volumes";
  return {
      Entry({
          .name = "volumes",
          .alias = "vols",
          .category = category,
          .usage = "volumes [--long] [--json]",
          .description = T("List all volumes"),
          .flags = {cli::BoolFlag("long", T("Retrieve all volume details")),
                    JSONFlag()},
      }),
      Entry({
          .name = "volume",
          .alias = "vol",
          .category = category,
          .usage = "volume VOLUME_ID [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("View details of a volume"),
          .flags = {JSONFlag()},
      }),
      Entry({
          .name = "volume-create",
          .alias = "volc",
          .category = category,
          .usage = "volume-create VOLUME_NAME --type TYPE --size SIZE [--shareable] [--affinity-policy] [--affinity-volume][--json]",
          .args_usage = T("\n\n   VOLUME_NAME: The name of the volume"),
          .description = T("Create a volume"),
          .flags = {cli::StringFlag("type", T("Type of the volume (use 'kvocloud qi storage-types' to see available storage types in the targeted region)")),
                    cli::Float64Flag("size", T("Size of the volume (in GB)"), 0),
                    cli::BoolFlag("shareable", T("Whether volume can be attached to multiple VMs")),
                    cli::StringFlag("affinity-policy", T("Affinity policy for data volume being created; requires affinity-volume to be specified. Allowable values: [affinity,anti-affinity]")),
                    cli::StringFlag("affinity-volume", T("Volume (ID or Name)to base volume affinity policy against; required if affinity-policy provided")),
                    JSONFlag()},
      }),
      Entry({
          .name = "volume-delete",
          .alias = "vold",
          .category = category,
          .usage = "volume-delete VOLUME_ID",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("Delete a volume"),
      }),
      Entry({
          .name = "volume-update",
          .alias = "volu",
          .category = category,
          .usage = "volume-update VOLUME_ID [--bootable] [--name NEW_NAME] [--size NEW_SIZE] [--shareable] [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume"),
          .description = T("Update a volume"),
          .flags = {cli::BoolFlag("bootable", T("New volume bootable value")),
                    cli::StringFlag("name", T("New name of the volume")),
                    cli::Float64Flag("size", T("New size of the volume"), 0),
                    cli::BoolFlag("shareable", T("New value for whether volume can be attached to multiple VMs")),
                    JSONFlag()},
      }),
      Entry({
          .name = "volume-attach",
          .alias = "volat",
          .category = category,
          .usage = "volume-attach VOLUME_ID --instance INSTANCE [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume, INSTANCE: The unique identifier or name of the instance"),
          .description = T("Attach a volume to an instance"),
          .flags = {cli::StringFlag("instance", T("Instance to attach the volume to")),
                    JSONFlag()},
      }),
      Entry({
          .name = "volume-detach",
          .alias = "voldt",
          .category = category,
          .usage = "volume-detach VOLUME_ID --instance INSTANCE [--json]",
          .args_usage = T("\n\n   VOLUME_ID: The unique identifier or name of the volume, INSTANCE: The unique identifier or name of the instance"),
          .description = T("Detach a volume from an instance"),
          .flags = {cli::StringFlag("instance", T("Instance to detach the volume from")),
                    JSONFlag()},
      }),
      Entry({
          .name = "instance-list-volumes",
          .alias = "inlv",
          .category = category,
          .usage = "instance-list-volumes INSTANCE [--long] [--json]",
          .args_usage = T("\n\n   INSTANCE: The unique identifier or name of the instance"),
          .description = T("Get a list of volumes attached to an instance"),
          .flags = {cli::BoolFlag("long", T("Retrieve all volume details")),
                    JSONFlag()},
      }),
  };
}

std::vector<cli::Command> hostCommands() {
  const std::string category = "Hosts";
  return {
      Entry({
          .name = "host-owner",
          .alias = "hsto",
          .category = category,
          .usage = "host-owner HOSTNAME [--json]",
          .description = T("Retrieve owner information for all qvm instances on specified host"),
          .hidden = true,
          .flags = {JSONFlag()},
      }),
  };
}

std::vector<cli::Command> regionCommands() {
  const std::string category = "Regions";
  return {
      Entry({
          .name = "region-owner",
          .alias = "ro",
          .category = category,
          .usage = "region-owner [--json]",
          .description = T("Retrieve owner information for all qvm instances on region"),
          .hidden = true,
          .flags = {JSONFlag()},
      }),
  };
}
}  // namespace

std::string cliprefix() { return "${COMMAND_NAME} qi "; }

void Init() {
  tables.services = serviceCommands();
  tables.images = imageCommands();
  tables.keys = keyCommands();
  tables.instances = instanceCommands();
  tables.networks = networkCommands();
  tables.storage_types = storageTypeCommands();
  tables.volumes = volumeCommands();
  tables.hosts = hostCommands();
  tables.regions = regionCommands();

  PluginNamespace = sdk::plugin::Namespace{};
  PluginNamespace.Name = kNamespace;
  PluginNamespace.Description = T("Manage Kvo Cloud Quelt Virtual Server service");

  PluginHelpTemplate = T("NAME:") +
                       "\n{{.Name}}{{with .Aliases}}{{range .}}, {{.}}{{end}}{{end}} - {{.Description}}\n\n" +
                       T("USAGE:") + "\n{{.Usage}}\n{{with .VisibleFlags}}\n" + T("OPTIONS:") +
                       "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";

  SortedCommands = getCommands();
}

std::vector<cli::Command> getCommands() {
  const std::vector<cli::Command>* families[] = {&tables.services, &tables.images,        &tables.keys,
                                                 &tables.instances, &tables.networks,     &tables.storage_types,
                                                 &tables.volumes,  &tables.hosts,         &tables.regions};
  size_t total = 0;
  for (const auto* f : families) total += f->size();
  std::vector<cli::Command> out;
  out.reserve(total);
  for (const auto* f : families) out.insert(out.end(), f->begin(), f->end());
  // std::string compares as unsigned bytes, so this is byte order.
  std::sort(out.begin(), out.end(), [](const cli::Command& a, const cli::Command& b) { return a.name < b.name; });
  return out;
}

std::vector<sdk::plugin::Command> getPluginCommands(const std::vector<cli::Command>& commands) {
  std::vector<sdk::plugin::Command> out;
  out.reserve(commands.size());
  for (const auto& c : commands) {
    sdk::plugin::Command pc;
    pc.Namespace = kNamespace;
    pc.Name = c.name;
    pc.Alias = c.aliases.empty() ? "" : c.aliases.front();
    pc.Description = c.description;
    pc.Usage = c.usage + c.args_usage;
    std::vector<sdk::plugin::Flag> flags;
    flags.reserve(c.flags.size());
    for (const auto& f : c.flags) {
      flags.push_back(sdk::plugin::Flag{f.name, f.usage, f.TakesValue(), false});
    }
    pc.Flags = std::move(flags);
    pc.Hidden = c.hidden;
    out.push_back(std::move(pc));
  }
  return out;
}

}  // namespace qi::plugin::metadata
