// The network commands in the test process, over a scripted API: what each
// prints, sends and returns on its main paths, its failures and the range,
// DNS and public-range edge cases.
#include "plugin/commands/network/networks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::network {
namespace {

using Case = testing::CommandCase;
using testing::Commands;
using testing::Detail;
using testing::Failed;
using testing::Table;

// Every request in these cases goes to this collection or to one network under it, as kBase + "/"
// + id. The same paths appear in .answers and in .sent, which lists the requests each case
// expects, in order.
const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/networks";
// The ending of each progress line, taken from Commands so that expected output is built the way
// the command prints it, e.g. "Listing networks" + kAs.
const std::string kAs = Commands::kAs;

// A private network with two ranges and two DNS servers, no public list.
const std::string kPrivate =
    R"({"networkID": "n1", "name": "private-1", "type": "vlan", "vlanID": 12, "cidr": "10.0.0.0/24",)"
    R"( "gateway": "10.0.0.1", "dnsServers": ["192.0.2.53", "198.51.100.53"], "ipAddressRanges": [)"
    R"({"startingIPAddress": "10.0.0.2", "endingIPAddress": "10.0.0.9"},)"
    R"( {"startingIPAddress": "10.0.0.100", "endingIPAddress": "10.0.0.199"}]})";
// The IP Range cell for kPrivate's two ranges. Each range is one bracketed pair of fixed-width
// columns, start then end, in the order the record lists them.
const std::string kPrivateRanges = "[10.0.0.2       10.0.0.9       ][10.0.0.100     10.0.0.199     ]";
// A public network read back: its type is not one the record lists, its
// public list is empty.
const std::string kPublic =
    R"({"networkID": "p1", "name": "public-1", "type": "pub-vlan", "vlanID": 3, "cidr": "",)"
    R"( "dnsServers": [], "publicIPAddressRanges": []})";
// Addresses of 14, 15 and 16 characters, a null range and a missing ending
// address.
const std::string kWide =
    R"({"networkID": "w1", "ipAddressRanges": [{"startingIPAddress": "2001:db8::1000", "endingIPAddress": "2001:db8::1fff"},)"
    R"( null, {"startingIPAddress": "2001:db8:0:1::1", "endingIPAddress": "2001:db8:0:1::ff"}],)"
    R"( "publicIPAddressRanges": [{"startingIPAddress": "203.0.113.10"}]})";
// Three entries give only two brackets, because the null range is left out. The 16-character
// ending address is shown whole, pushing past the width that the shorter addresses are padded to.
const std::string kWideRanges = "[2001:db8::1000 2001:db8::1fff ][2001:db8:0:1::1 2001:db8:0:1::ff]";
// A public range with no ending address shows "-" in its end column.
const std::string kWidePublic = "[203.0.113.10   -              ]";

// The detail rows for kPrivate. There is no Public IP Range row, since kPrivate has no
// publicIPAddressRanges member, and the two DNS servers are joined with ", ".
std::vector<std::pair<std::string, std::string>> PrivateRows() {
  return {{"ID", "n1"},          {"Name", "private-1"},        {"Type", "vlan"},
          {"VLAN", "12"},        {"CIDR Block", "10.0.0.0/24"}, {"IP Range", kPrivateRanges},
          {"Gateway", "10.0.0.1"}, {"DNS", "192.0.2.53, 198.51.100.53"}};
}
// The detail rows for kPublic. An empty public list still gives its row, with an empty value,
// while the empty DNS list shows "-". The missing range list, the missing gateway and the empty
// cidr all show as empty text.
std::vector<std::pair<std::string, std::string>> PublicRows() {
  return {{"ID", "p1"},     {"Name", "public-1"}, {"Type", "pub-vlan"}, {"VLAN", "3"},   {"CIDR Block", ""},
          {"IP Range", ""}, {"Public IP Range", ""}, {"Gateway", ""},  {"DNS", "-"}};
}

// The failure for an --ip-range item that does not split at exactly one dash, shared by
// network-create-private and network-update. An item like "a-" splits once, so it is accepted with
// an empty ending address.
const std::string kRangeFailure = "Error while updating network: provide a range of IP addresses \"startIP-endIP\".";
// The text produced by update's 404 with an empty body. The client has no response declared for
// that status there, unlike the 404 that network gets, which prints as qcloudNetworksGetNotFound.
const std::string kUndeclared404 =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec "
    "(status 404): {}";

// Each case lists the arguments, the scripted answers by method and path, the expected standard
// output and error, the exit status, and the requests sent, in order, with their bodies. An empty
// .sent means the command stopped before calling the API, as every argument check below does.
std::vector<Case> Cases() {
  // Printed before the table and before a failure. In the short listing a null network becomes a
  // row of "-", a missing name or href becomes a single "-", and an empty listing still prints the
  // three headings. --json prints the whole answer under "Payload", with members the reply lacks
  // shown as null. --long --json of nothing prints "[]".
  const std::string listing = "Listing networks" + kAs;
  // The --long columns. After the collection is read, --long fetches each network in listing
  // order. A failed fetch prints a warning before the table and drops that row without failing the
  // command. These cells differ from the detail view: a missing or empty public list shows "-", an
  // empty DNS list shows "-", a missing CIDR shows "-" but an empty one shows "", and a missing
  // gateway shows "", as the n1, p1 and w1 rows show.
  const std::vector<std::string> long_headings = {"ID",         "Name",     "Type",
                                                  "VLAN",       "CIDR Block", "IP Range",
                                                  "Public IP Range", "Gateway", "DNS"};
  // The progress line of both create commands for net1. A 201 answer prints "created" and a 200
  // prints "already exists", each followed by the detail view. --json prints the returned network
  // alone. A failed POST prints only the API error, with nothing on standard error.
  const std::string creating = "Creating network net1" + kAs;
  const std::string private_body_start = R"({"cidr":"10.0.0.0/24",)";
  // All checks run before any request. create-private wants --cidr-block before it reads the
  // range, so a malformed range given without a CIDR gets the cidr message. update needs at least
  // one member, and blank --dns-servers counts as none. Its body always carries dnsServers and
  // ipAddressRanges, as null when not given, plus a gateway or name only when given. An option a
  // command does not define fails on standard error, with empty output. Only the list, update and
  // delete failures add a "Failed to ..." line on standard error.
  return {
      // networks
      {.name = "ShortListingInServerOrder",
       .args = {"networks"},
       .answers =
           {{"GET", kBase, 200,
             R"({"networks": [{"networkID": "n1", "name": "private-1", "href": "/n/1"}, null, {"networkID": "p1"}]})"}},
       .out =
           listing + Table({"ID", "Name", "Address"}, {{"n1", "private-1", "/n/1"}, {"-", "-", "-"}, {"p1", "-", "-"}}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "EmptyListingPrintsTheHeadings",
       .args = {"networks"},
       .answers = {{"GET", kBase, 200, R"({"networks": []})"}},
       .out = listing + Table({"ID", "Name", "Address"}, {}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "ListingAsJSONIsTheWholeRecord",
       .args = {"networks", "--json"},
       .answers = {{"GET", kBase, 200, R"({"networks": [{"networkID": "n1", "jumbo": false}]})"}},
       .out = "{\n    \"Payload\": {\n        \"networks\": [\n            {\n                \"href\": null,\n"
              "                \"jumbo\": false,\n                \"name\": null,\n"
              "                \"networkID\": \"n1\",\n"
              "                \"type\": null,\n                \"vlanID\": null\n            }\n        ]\n    }\n}\n",
       .sent = {{"GET", kBase, ""}}},
      {.name = "LongListingWarnsOfOneFailedDetailAndGoesOn",
       .args = {"networks", "--long"},
       .answers =
           {{"GET", kBase, 200,
             R"({"networks": [{"networkID": "n1"}, {"networkID": "gone"}, {"networkID": "p1"}, {"networkID": "w1"}]})"},
            {"GET", kBase + "/n1", 200, kPrivate},
            {"GET", kBase + "/gone", 404, R"({"code": 404})"},
            {"GET", kBase + "/p1", 200, kPublic},
            {"GET", kBase + "/w1", 200, kWide}},
       .out = listing + "Unable to fetch details for network gone\n" +
              Table(long_headings, {{"n1", "private-1", "vlan", "12", "10.0.0.0/24", kPrivateRanges, "-", "10.0.0.1",
                                     "192.0.2.53, 198.51.100.53"},
                                    {"p1", "public-1", "pub-vlan", "3", "", "", "-", "", "-"},
                                    {"w1", "-", "-", "-", "-", kWideRanges, kWidePublic, "", "-"}}),
       .sent = {{"GET", kBase, ""},
                {"GET", kBase + "/n1", ""},
                {"GET", kBase + "/gone", ""},
                {"GET", kBase + "/p1", ""},
                {"GET", kBase + "/w1", ""}}},
      {.name = "LongListingAsJSONOfNothingIsAnEmptyArray",
       .args = {"networks", "--long", "--json"},
       .answers = {{"GET", kBase, 200, R"({"networks": []})"}},
       .out = "[]\n",
       .sent = {{"GET", kBase, ""}}},
      {.name = "ListingFailureHasItsFailedLine",
       .args = {"networks"},
       .answers = {{"GET", kBase, 500, R"({"description": "down"})"}},
       .out = listing + Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks][500] "
                               "qcloudNetworksGetallInternalServerError  &{Code:0 Description:down Error: Message:}"),
       .err = Failed("Failed to list networks."),
       .status = 1,
       .sent = {{"GET", kBase, ""}}},
      // network
      {.name = "ShowPrintsTheDetailViewWithoutAPublicRow",
       .args = {"network", "n1"},
       .answers = {{"GET", kBase + "/n1", 200, kPrivate}},
       .out = "Getting Network n1" + kAs + Detail(PrivateRows()),
       .sent = {{"GET", kBase + "/n1", ""}}},
      {.name = "ShowOfAnEmptyPublicListHasTheRow",
       .args = {"network", "p1"},
       .answers = {{"GET", kBase + "/p1", 200, kPublic}},
       .out = "Getting Network p1" + kAs + Detail(PublicRows()),
       .sent = {{"GET", kBase + "/p1", ""}}},
      {.name = "ShowAsJSONIsTheNetworkOnly",
       .args = {"network", "p1", "--json"},
       .answers = {{"GET", kBase + "/p1", 200, kPublic}},
       .out = "{\n    \"cidr\": \"\",\n    \"dnsServers\": [],\n    \"ipAddressMetrics\": null,\n"
              "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": \"public-1\",\n"
              "    \"networkID\": \"p1\",\n    \"type\": \"pub-vlan\",\n    \"vlanID\": 3\n}\n",
       .sent = {{"GET", kBase + "/p1", ""}}},
      {.name = "ShowFailureIsTheErrorAlone",
       .args = {"network", "n9"},
       .answers = {{"GET", kBase + "/n9", 404, R"({"code": 404, "description": "network does not exist"})"}},
       .out = "Getting Network n9" + kAs +
              Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][404] "
                     "qcloudNetworksGetNotFound  &{Code:404 Description:network does not exist Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kBase + "/n9", ""}}},
      {.name = "ShowNeedsExactlyOneArgument",
       .args = {"network", "n1", "n2"},
       .answers = {},
       .out = Failed("Network ID is required"),
       .status = 1,
       .sent = {}},
      // network-create-private
      {.name = "CreatePrivateSendsRangesInOrderAndSaysCreated",
       .args = {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range",
                "10.0.0.2-10.0.0.9, 10.0.0.100-10.0.0.199,", "--dns-servers",
                " 192.0.2.53  198.51.100.53,203.0.113.53 ", "--gateway", "10.0.0.1"},
       .answers = {{"POST", kBase, 201, kPrivate}},
       .out = creating + "Network net1 created.\n" + Detail(PrivateRows()),
       .sent = {{"POST", kBase,
                 private_body_start +
                     R"("dnsServers":["192.0.2.53","198.51.100.53,203.0.113.53"],"gateway":"10.0.0.1",)"
                     R"("ipAddressRanges":[{"endingIPAddress":"10.0.0.9","startingIPAddress":"10.0.0.2"},)"
                     R"({"endingIPAddress":"10.0.0.199","startingIPAddress":" 10.0.0.100"}],)"
                     R"("name":"net1","type":"vlan"})"}}},
      {.name = "CreatePrivateAnswered200AlreadyExists",
       .args = {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range", "a-"},
       .answers = {{"POST", kBase, 200, kPrivate}},
       .out = creating + "Network net1 already exists.\n" + Detail(PrivateRows()),
       .sent = {{"POST", kBase,
                 private_body_start +
                     R"("dnsServers":[],"ipAddressRanges":[{"endingIPAddress":"","startingIPAddress":"a"}],)"
                     R"("name":"net1","type":"vlan"})"}}},
      {.name = "CreatePrivateOfOnlyEmptyItemsSetsNoRange",
       .args = {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range", ",,", "--json"},
       .answers = {{"POST", kBase, 201, kPublic}},
       .out = "{\n    \"cidr\": \"\",\n    \"dnsServers\": [],\n    \"ipAddressMetrics\": null,\n"
              "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": \"public-1\",\n"
              "    \"networkID\": \"p1\",\n    \"type\": \"pub-vlan\",\n    \"vlanID\": 3\n}\n",
       .sent = {{"POST", kBase,
                 private_body_start + R"("dnsServers":[],"ipAddressRanges":null,"name":"net1","type":"vlan"})"}}},
      {.name = "CreatePrivateNeedsCidrBeforeTheRangeIsRead",
       .args = {"network-create-private", "net1", "--ip-range", "no range"},
       .answers = {},
       .out = Failed("cidr and ip-range are required."),
       .status = 1,
       .sent = {}},
      {.name = "CreatePrivateNeedsARange",
       .args = {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24"},
       .answers = {},
       .out = Failed("cidr and ip-range are required."),
       .status = 1,
       .sent = {}},
      {.name = "CreatePrivateRefusesAnItemWithoutADash",
       .args = {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "10.0.0.2-10.0.0.9,10.0.0.20"},
       .answers = {},
       .out = Failed(kRangeFailure),
       .status = 1,
       .sent = {}},
      {.name = "CreatePrivateRefusesAnItemWithTwoDashes",
       .args = {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "a-b-c"},
       .answers = {},
       .out = Failed(kRangeFailure),
       .status = 1,
       .sent = {}},
      {.name = "CreatePrivateNeedsAName",
       .args = {"network-create-private", "--cidr-block", "c", "--ip-range", "a-b"},
       .answers = {},
       .out = Failed("Network name is required."),
       .status = 1,
       .sent = {}},
      {.name = "CreatePrivateFailureIsTheErrorAlone",
       .args = {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "a-b"},
       .answers = {{"POST", kBase, 409, R"({"description": "network net1 exists"})"}},
       .out =
           creating + Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/networks][409] "
                             "qcloudNetworksPostConflict  &{Code:0 Description:network net1 exists Error: Message:}"),
       .status = 1,
       .sent = {{"POST", kBase,
                 R"({"cidr":"c","dnsServers":[],"ipAddressRanges":[{"endingIPAddress":"b","startingIPAddress":"a"}],)"
                 R"("name":"net1","type":"vlan"})"}}},
      // network-create-public
      {.name = "CreatePublicSendsItsTypeAndAnEmptyDNSList",
       .args = {"network-create-public", "pub"},
       .answers = {{"POST", kBase, 201, kPublic}},
       .out = "Creating network pub" + kAs + "Network pub created.\n" + Detail(PublicRows()),
       .sent = {{"POST", kBase, R"({"dnsServers":[],"ipAddressRanges":null,"name":"pub","type":"pub-vlan"})"}}},
      {.name = "CreatePublicWithBlankDNSServers",
       .args = {"network-create-public", "pub", "--dns-servers", "   ", "--json"},
       .answers = {{"POST", kBase, 200, R"({"networkID": "p1"})"}},
       .out = "{\n    \"cidr\": null,\n    \"dnsServers\": null,\n    \"ipAddressMetrics\": null,\n"
              "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": null,\n"
              "    \"networkID\": \"p1\",\n    \"type\": null,\n    \"vlanID\": null\n}\n",
       .sent = {{"POST", kBase, R"({"dnsServers":[],"ipAddressRanges":null,"name":"pub","type":"pub-vlan"})"}}},
      {.name = "CreatePublicRefusesPrivateOptions",
       .args = {"network-create-public", "pub", "--cidr-block", "c"},
       .answers = {},
       .out = "",
       .err = Failed("option provided but not defined: --cidr-block"),
       .status = 1,
       .sent = {}},
      // network-update
      {.name = "UpdateSendsOnlyTheName",
       .args = {"network-update", "n1", "--name", "private-1"},
       .answers = {{"PUT", kBase + "/n1", 200, kPrivate}},
       .out = "Updating network n1" + kAs + Detail(PrivateRows()),
       .sent = {{"PUT", kBase + "/n1", R"({"dnsServers":null,"ipAddressRanges":null,"name":"private-1"})"}}},
      {.name = "UpdateSendsEveryGivenMember",
       .args = {"network-update", "n1", "--dns-servers", "192.0.2.53", "--gateway", "10.0.0.1", "--ip-range", "a-b,c-d",
                "--json"},
       .answers = {{"PUT", kBase + "/n1", 200, R"({"networkID": "n1"})"}},
       .out = "{\n    \"cidr\": null,\n    \"dnsServers\": null,\n    \"ipAddressMetrics\": null,\n"
              "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": null,\n"
              "    \"networkID\": \"n1\",\n    \"type\": null,\n    \"vlanID\": null\n}\n",
       .sent = {{"PUT", kBase + "/n1",
                 R"({"dnsServers":["192.0.2.53"],"gateway":"10.0.0.1","ipAddressRanges":[{"endingIPAddress":"b",)"
                 R"("startingIPAddress":"a"},{"endingIPAddress":"d","startingIPAddress":"c"}]})"}}},
      {.name = "UpdateWithoutAnyParameter",
       .args = {"network-update", "n1"},
       .answers = {},
       .out = Failed("Please pass at least one parameter to update."),
       .status = 1,
       .sent = {}},
      {.name = "UpdateWithBlankDNSServersOnly",
       .args = {"network-update", "n1", "--dns-servers", "  "},
       .answers = {},
       .out = Failed("Please pass at least one parameter to update."),
       .status = 1,
       .sent = {}},
      {.name = "UpdateRefusesAMalformedRange",
       .args = {"network-update", "n1", "--name", "x", "--ip-range", "10.0.0.2"},
       .answers = {},
       .out = Failed(kRangeFailure),
       .status = 1,
       .sent = {}},
      {.name = "UpdateNeedsTheId",
       .args = {"network-update", "--name", "x"},
       .answers = {},
       .out = Failed("Network id is required"),
       .status = 1,
       .sent = {}},
      {.name = "UpdateRefusesAnUnknownOption",
       .args = {"network-update", "n1", "--starting-ip", "10.0.0.2"},
       .answers = {},
       .out = "",
       .err = Failed("option provided but not defined: --starting-ip"),
       .status = 1,
       .sent = {}},
      {.name = "UpdateFailureHasItsFailedLine",
       .args = {"network-update", "n9", "--gateway", "g"},
       .answers = {{"PUT", kBase + "/n9", 404, ""}},
       .out = "Updating network n9" + kAs + Failed(kUndeclared404),
       .err = Failed("Failed to update network."),
       .status = 1,
       .sent = {{"PUT", kBase + "/n9", R"({"dnsServers":null,"gateway":"g","ipAddressRanges":null})"}}},
      // network-delete
      {.name = "DeleteSaysDone",
       .args = {"network-delete", "n1"},
       .answers = {{"DELETE", kBase + "/n1", 200, ""}},
       .out = "Deleting network n1" + kAs + "OK\nNetwork ID n1 is deleted.\n",
       .sent = {{"DELETE", kBase + "/n1", ""}}},
      {.name = "DeleteFailureHasItsFailedLine",
       .args = {"network-delete", "n1"},
       .answers = {{"DELETE", kBase + "/n1", 410, R"({"description": "gone"})"}},
       .out = "Deleting network n1" + kAs +
              Failed("[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][410] "
                     "qcloudNetworksDeleteGone  &{Code:0 Description:gone Error: Message:}"),
       .err = Failed("Failed to delete network."),
       .status = 1,
       .sent = {{"DELETE", kBase + "/n1", ""}}},
      {.name = "DeleteNeedsTheId",
       .args = {"network-delete"},
       .answers = {},
       .out = Failed("Network id is required"),
       .status = 1,
       .sent = {}},
      {.name = "DeleteHasNoJSON",
       .args = {"network-delete", "n1", "--json"},
       .answers = {},
       .out = "",
       .err = Failed("option provided but not defined: --json"),
       .status = 1,
       .sent = {}},
  };
}

// The fixture takes each Case as its parameter through CommandCases.
class NetworkCommandsInProcess : public testing::CommandCases {};

// One body serves every case; the case record alone sets the arguments, the answers and what is
// expected.
TEST_P(NetworkCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// One test is made for each entry of Cases(), named by testing::CaseName.
INSTANTIATE_TEST_SUITE_P(Commands, NetworkCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::network
