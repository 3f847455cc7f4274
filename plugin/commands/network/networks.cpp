/*
 * Runs the network commands: list, show, create private or public, update and delete. Each fills a
 * static description (Listing with Details, Show, or Change) with its texts, columns and expected
 * answers, then hands it to a shared runner, adding a lambda that builds the request body where
 * one is needed. print renders one network as a detail view and is passed to the runners as the
 * view of a returned network. RangeText and RangesText format IP ranges for the list details and
 * for print, while ParseRanges turns --ip-range into request ranges for create-private and update.
 * NetworkCommands declares the six rows that bind command names to these members.
 */
#include "plugin/commands/network/networks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/q_cloud_networks/q_cloud_networks_client.h"
#include "models/ip_address_range.h"
#include "models/network.h"
#include "models/network_create.h"
#include "models/network_update.h"
#include "models/networks.h"
#include "platform/fmt/fmt.h"
#include "plugin/commands/network/headings.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::network {

namespace nets = client::q_cloud_networks;
using shared::Join;
using shared::Number;
using shared::Text;

Networks NewNetworks(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Networks(common::NewUIWithContextAndClient(ui, context));
}

namespace {

// The options of the network commands, by the name their rows declare.
constexpr std::string_view kCidrBlock = "cidr-block";
constexpr std::string_view kDnsServers = "dns-servers";
constexpr std::string_view kGateway = "gateway";
constexpr std::string_view kIpRange = "ip-range";
constexpr std::string_view kName = "name";

using Ref = models::NetworkReference;
using Network = models::Network;
using Ranges = std::optional<std::vector<std::optional<models::IPAddressRange>>>;

// Returned by both create-private and update when ParseRanges rejects the --ip-range text.
constexpr std::string_view kBadRange =
    "Error while updating network: provide a range of IP addresses \"startIP-endIP\".";

// One range as "[start          end            ]": each address left-aligned
// in 15 columns, "-" when absent. A starting address that fills its columns
// is kept apart from the ending one by a blank.
std::string RangeText(const models::IPAddressRange& range) {
  const std::string start = Text(range.StartingIPAddress);
  const std::string end = Text(range.EndingIPAddress);
  return platform::fmt::Format(start.size() >= 15 ? "[%s %-15s]" : "[%-15s%-15s]", start, end);
}

// The ranges one after another; a null entry shows nothing.
std::string RangesText(const Ranges& ranges) {
  std::string out;
  // A network without a range list gives an empty text here, not the absent mark.
  if (!ranges) return out;
  for (const auto& range : *ranges) {
    // Ranges are joined with no separator, since each already carries its own brackets.
    if (range) out += RangeText(*range);
  }
  return out;
}

// The --ip-range text "startIP-endIP[,startIP-endIP]" as ranges, in order;
// empty items are skipped, and when every item is empty no list is made.
// False when an item does not have exactly one "-". The addresses are taken
// as written.
bool ParseRanges(std::string_view text, Ranges& out) {
  // Cleared first, so a list from a previous use of out never mixes with the new items; items are
  // appended as they are parsed.
  out.reset();
  size_t start = 0;
  // The "<=" lets the text after the last comma be visited too. For "a-b,,c-d" the items are
  // "a-b", "" and "c-d"; after the last one start becomes 9, which is past size 8, and the loop
  // ends. Empty text runs once with an empty item.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view item = text.substr(start, comma - start);
    // Moves past the comma; after the final item this is size + 1, which stops the loop.
    start = comma + 1;
    if (item.empty()) continue;
    size_t dash = item.find('-');
    if (dash == std::string_view::npos || item.find('-', dash + 1) != std::string_view::npos) return false;
    models::IPAddressRange range;
    range.StartingIPAddress = std::string(item.substr(0, dash));
    range.EndingIPAddress = std::string(item.substr(dash + 1));
    // The list is created only when the first non-empty item arrives, so "," or "" leaves out
    // empty, with no list at all.
    if (!out) out.emplace();
    out->push_back(std::move(range));
  }
  return true;
}

// What network-create-private and network-create-public share: the
// request, its texts and answers.
const shared::Change<nets::QcloudNetworksPostOperation>& CreateChange() {
  // Built once and shared by both create commands. Status 200 means the name already exists and
  // 201 means a new network was created. NetworkName is the entity key that fills the templates
  // and is read back by each build lambda.
  static const shared::Change<nets::QcloudNetworksPostOperation> change{
      .missing = "Network name is required.",
      .entity = "NetworkName",
      .progress = "Creating network {{.NetworkName}} under account {{.AccountName}} as user {{.Username}}...",
      .answers = {{.status = 200, .text = "Network {{.NetworkName}} already exists."},
                  {.status = 201, .text = "Network {{.NetworkName}} created."}},
      .nothing = "Network creation failure, no network returned",
  };
  return change;
}

}  // namespace

// ---------------------------------------------------------------------------
// networks, network

cli::MaybeError Networks::List(cli::Context& run) {
  // The statics below are built on the first call only, with the headings H returns at that
  // moment.
  const Headings& h = H();
  // items picks the Networks list out of the answer; each reference shows its ID, name and Href
  // under the Address heading.
  static const shared::Listing<nets::QcloudNetworksGetallOperation, Ref> listing{
      .progress = "Listing networks under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to list networks.",
      .items = &models::Networks::Networks,
      .columns = {{h.ID, [](const Ref& r) { return Text(r.NetworkID); }},
                  {h.Name, [](const Ref& r) { return Text(r.Name); }},
                  {h.Address, [](const Ref& r) { return Text(r.Href); }}},
  };
  // For each listed reference, its NetworkID is copied into a detail request's NetworkID. A failed
  // detail request prints the warning with that ID as {{.NetworkID}}.
  static const shared::Details<Ref, nets::QcloudNetworksGetOperation, Network> details{
      .id = &Ref::NetworkID,
      .detail_id = &nets::QcloudNetworksGetParams::NetworkID,
      .columns = {{h.ID, [](const Network& n) { return Text(n.NetworkID); }},
                  {h.Name, [](const Network& n) { return Text(n.Name); }},
                  {h.Type, [](const Network& n) { return Text(n.Type); }},
                  {h.VLAN, [](const Network& n) { return Number(n.VlanID); }},
                  {h.CIDRBlock, [](const Network& n) { return Text(n.Cidr); }},
                  {h.IPRange, [](const Network& n) { return RangesText(n.IPAddressRanges); }},
                  {h.PublicIPRange,
                   [](const Network& n) {
                     const Ranges& public_ranges = n.PublicIPAddressRanges;
                     // In these details, a missing or empty public range list shows the absent
                     // mark. print instead leaves the row out only when the list is missing, and
                     // prints it empty when the list is empty.
                     if (!public_ranges || public_ranges->empty()) return std::string(shared::kAbsent);
                     return RangesText(public_ranges);
                   }},
                  {h.Gateway, [](const Network& n) { return n.Gateway; }},
                  {h.DNS, [](const Network& n) { return Join(n.DNSServers); }}},
      .warning = "Unable to fetch details for network {{.NetworkID}}",
      .warning_key = "NetworkID",
  };
  // RunListing does the request, the table and the JSON output from these two descriptions.
  return shared::RunListing(*this, run, listing, details);
}

cli::MaybeError Networks::Get(cli::Context& run) {
  // The argument becomes the request's NetworkID and fills {{.NetworkID}}, which is shown
  // uncoloured in the progress line.
  static const shared::Show<nets::QcloudNetworksGetOperation> show{
      .missing = "Network ID is required",
      .argument = &nets::QcloudNetworksGetParams::NetworkID,
      .entity = "NetworkID",
      .entity_colored = false,
      .progress = "Getting Network {{.NetworkID}} under account {{.AccountName}} as user {{.Username}}...",
  };
  // print is the view used for the fetched network.
  return shared::RunShow(*this, run, show, [this](const Network& n) { print(n); });
}

// Shows one network as labelled rows, in the same heading order the list details use.
void Networks::print(const models::Network& n) {
  const Headings& h = H();
  shared::DetailView view;
  view.Row(h.ID, Text(n.NetworkID))
      .Row(h.Name, Text(n.Name))
      .Row(h.Type, Text(n.Type))
      .Row(h.VLAN, Number(n.VlanID))
      .Row(h.CIDRBlock, Text(n.Cidr))
      .Row(h.IPRange, RangesText(n.IPAddressRanges));
  // Only a network that has a public range list, even an empty one, shows it.
  if (n.PublicIPAddressRanges) view.Row(h.PublicIPRange, RangesText(n.PublicIPAddressRanges));
  // Gateway is shown as stored, without Text; the DNS servers are joined into one cell.
  view.Row(h.Gateway, n.Gateway).Row(h.DNS, Join(n.DNSServers)).Print(*UI);
}

// ---------------------------------------------------------------------------
// network-create-private, network-create-public

cli::MaybeError Networks::CreatePrivate(cli::Context& run) {
  // Returns a message to fail with before any request, or nullopt once the body is set on params.
  auto build = [&run](nets::QcloudNetworksPostParams& params, i18n::Values& values) -> std::optional<std::string_view> {
    const std::string cidr = run.String(kCidrBlock);
    const std::string ip_range = run.String(kIpRange);
    // Both flags are required, and an empty value counts as not given.
    if (cidr.empty() || ip_range.empty()) return "cidr and ip-range are required.";
    models::NetworkCreate body;
    if (!ParseRanges(ip_range, body.IPAddressRanges)) return kBadRange;
    // The name is read from the template values under the entity key "NetworkName".
    body.Name = values["NetworkName"];
    // Private networks are sent with type "vlan", and public ones with "pub-vlan".
    body.Type = "vlan";
    body.Cidr = cidr;
    // The --dns-servers value is split into words, as its help says the list is space separated.
    body.DNSServers = shared::Words(run.String(kDnsServers));
    body.Gateway = run.String(kGateway);
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, CreateChange(), build, [this](const Network& n) { print(n); });
}

cli::MaybeError Networks::CreatePublic(cli::Context& run) {
  auto build = [&run](nets::QcloudNetworksPostParams& params, i18n::Values& values) -> std::optional<std::string_view> {
    models::NetworkCreate body;
    body.Name = values["NetworkName"];
    // A public network sends only its name, type and DNS servers: no CIDR, ranges or gateway.
    body.Type = "pub-vlan";
    body.DNSServers = shared::Words(run.String(kDnsServers));
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, CreateChange(), build, [this](const Network& n) { print(n); });
}

// ---------------------------------------------------------------------------
// network-update, network-delete

cli::MaybeError Networks::Set(cli::Context& run) {
  // Only status 200 is listed as an expected answer for the update.
  static const shared::Change<nets::QcloudNetworksPutOperation> change{
      .missing = "Network id is required",
      .entity = "NetworkID",
      .argument = &nets::QcloudNetworksPutParams::NetworkID,
      .progress = "Updating network {{.NetworkID}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to update network.",
      .answers = {{.status = 200}},
  };
  auto build = [&run](nets::QcloudNetworksPutParams& params, i18n::Values&) -> std::optional<std::string_view> {
    const std::string name = run.String(kName);
    std::vector<std::string> dns = shared::Words(run.String(kDnsServers));
    const std::string gateway = run.String(kGateway);
    const std::string ip_range = run.String(kIpRange);
    // Fails before any request when all four flags are empty.
    if (name.empty() && dns.empty() && gateway.empty() && ip_range.empty()) {
      return "Please pass at least one parameter to update.";
    }
    // Only what a flag gives is set; an empty DNS list is left unset.
    models::NetworkUpdate body;
    if (!name.empty()) body.Name = name;
    // Moved, since dns is not read again.
    if (!dns.empty()) body.DNSServers = std::move(dns);
    if (!gateway.empty()) body.Gateway = gateway;
    // Ranges are parsed only when the flag is given. "--ip-range ," gets past the check above but
    // parses to no list, so no ranges are sent.
    if (!ip_range.empty() && !ParseRanges(ip_range, body.IPAddressRanges)) return kBadRange;
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Network& n) { print(n); });
}

cli::MaybeError Networks::Delete(cli::Context& run) {
  // The progress line is printed in every case. A 200 answer prints the uncoloured deletion text
  // and is marked done.
  static const shared::Change<nets::QcloudNetworksDeleteOperation> change{
      .missing = "Network id is required",
      .entity = "NetworkID",
      .argument = &nets::QcloudNetworksDeleteParams::NetworkID,
      .progress = "Deleting network {{.NetworkID}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .failure = "Failed to delete network.",
      .answers = {{.status = 200, .text = "Network ID {{.NetworkID}} is deleted.", .done = true, .colored = false}},
      .nothing = "Network deletion failure, unknown error",
  };
  // Needs no body beyond the ID argument and shows no network afterwards.
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> NetworkCommands() {
  using i18n::T;
  const std::string category = "Networks";
  // network-delete declares no flags, so unlike the other five rows it takes no --json.
  return {
      shared::Declare({
          .name = "networks",
          .alias = "nets",
          .category = category,
          .usage = "networks [--long] [--json]",
          .description = T("List all networks"),
          .flags = {shared::LongFlag(T("Retrieve all network details")),
                    shared::JSONFlag()},
      }, &Networks::List),
      shared::Declare({
          .name = "network",
          .alias = "net",
          .category = category,
          .usage = "network NETWORK_ID [--json]",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("View details of a network"),
          .flags = {shared::JSONFlag()},
      }, &Networks::Get),
      shared::Declare({
          .name = "network-create-private",
          .alias = "netcpr",
          .category = category,
          .usage = "network-create-private NETWORK_NAME --cidr-block CIDR --ip-range \"startIP-endIP[,startIP-endIP]\" [--dns-servers \"DNS1 DNS2\"] [--gateway GATEWAY] [--json]",
          .args_usage = T("\n\n   NETWORK_NAME: The name of the network"),
          .description = T("Create a private network"),
          .flags = {cli::StringFlag(kCidrBlock, T("Network in CIDR notation (192.168.0.0/24)")),
                    cli::StringFlag(kDnsServers, T("Space separated list of DNS Servers to use for this network")),
                    cli::StringFlag(kGateway, T("Gateway to use for this network")),
                    cli::StringFlag(kIpRange, T("IP Addresses range(s) for this network, format: startIP-endIP[,startIP-endIP]")),
                    shared::JSONFlag()},
      }, &Networks::CreatePrivate),
      shared::Declare({
          .name = "network-create-public",
          .alias = "netcpu",
          .category = category,
          .usage = "network-create-public NETWORK_NAME [--dns-servers \"DNS1 DNS2\"] [--json]",
          .args_usage = T("\n\n   NETWORK_NAME: The name of the network"),
          .description = T("Create a public network"),
          .flags = {cli::StringFlag(kDnsServers, T("Space separated list of DNS Servers to use for this network")),
                    shared::JSONFlag()},
      }, &Networks::CreatePublic),
      shared::Declare({
          .name = "network-delete",
          .alias = "netd",
          .category = category,
          .usage = "network-delete NETWORK_ID",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("Delete a network"),
      }, &Networks::Delete),
      shared::Declare({
          .name = "network-update",
          .alias = "netu",
          .category = category,
          .usage = "network-update NETWORK_ID [--name NETWORK_NAME] [--ip-range \"startIP-endIP[,startIP-endIP]\"] [--dns-servers \"DNS1 DNS2\"] [--gateway GATEWAY] [--json]",
          .args_usage = T("\n\n   NETWORK_ID: The unique identifier or name of the network"),
          .description = T("Update a network"),
          .flags = {cli::StringFlag(kName, T("New name of the network")),
                    cli::StringFlag(kDnsServers, T("Space separated list of new DNS Servers to use for this network")),
                    cli::StringFlag(kGateway, T("New gateway to use for this network")),
                    cli::StringFlag(kIpRange, T("New IP Addresses range(s) for this network, format: startIP-endIP[,startIP-endIP]")),
                    shared::JSONFlag()},
      }, &Networks::Set),
  };
}

}  // namespace qi::plugin::commands::network
