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

const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/networks";
const std::string kAs = Commands::kAs;

// A private network with two ranges and two DNS servers, no public list.
const std::string kPrivate =
    R"({"networkID": "n1", "name": "private-1", "type": "vlan", "vlanID": 12, "cidr": "10.0.0.0/24",)"
    R"( "gateway": "10.0.0.1", "dnsServers": ["9.9.9.9", "1.1.1.1"], "ipAddressRanges": [)"
    R"({"startingIPAddress": "10.0.0.2", "endingIPAddress": "10.0.0.9"},)"
    R"( {"startingIPAddress": "10.0.0.100", "endingIPAddress": "10.0.0.199"}]})";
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
const std::string kWideRanges = "[2001:db8::1000 2001:db8::1fff ][2001:db8:0:1::1 2001:db8:0:1::ff]";
const std::string kWidePublic = "[203.0.113.10   -              ]";

std::vector<std::pair<std::string, std::string>> PrivateRows() {
  return {{"ID", "n1"},          {"Name", "private-1"},        {"Type", "vlan"},
          {"VLAN", "12"},        {"CIDR Block", "10.0.0.0/24"}, {"IP Range", kPrivateRanges},
          {"Gateway", "10.0.0.1"}, {"DNS", "9.9.9.9, 1.1.1.1"}};
}
std::vector<std::pair<std::string, std::string>> PublicRows() {
  return {{"ID", "p1"},     {"Name", "public-1"}, {"Type", "pub-vlan"}, {"VLAN", "3"},   {"CIDR Block", ""},
          {"IP Range", ""}, {"Public IP Range", ""}, {"Gateway", ""},  {"DNS", "-"}};
}

const std::string kRangeFailure = "Error while updating network: provide a range of IP addresses \"startIP-endIP\".";
const std::string kUndeclared404 =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec "
    "(status 404): {}";

std::vector<Case> Cases() {
  const std::string listing = "Listing networks" + kAs;
  const std::vector<std::string> long_headings = {"ID",         "Name",     "Type",
                                                  "VLAN",       "CIDR Block", "IP Range",
                                                  "Public IP Range", "Gateway", "DNS"};
  const std::string creating = "Creating network net1" + kAs;
  const std::string private_body_start = R"({"cidr":"10.0.0.0/24",)";
  return {
      // networks
      {"ShortListingInServerOrder",
       {"networks"},
       {{"GET", kBase, 200,
         R"({"networks": [{"networkID": "n1", "name": "private-1", "href": "/n/1"}, null, {"networkID": "p1"}]})"}},
       listing + Table({"ID", "Name", "Address"}, {{"n1", "private-1", "/n/1"}, {"-", "-", "-"}, {"p1", "-", "-"}}),
       "",
       0,
       {{"GET", kBase, ""}}},
      {"EmptyListingPrintsTheHeadings",
       {"networks"},
       {{"GET", kBase, 200, R"({"networks": []})"}},
       listing + Table({"ID", "Name", "Address"}, {}),
       "",
       0,
       {{"GET", kBase, ""}}},
      {"ListingAsJSONIsTheWholeRecord",
       {"networks", "--json"},
       {{"GET", kBase, 200, R"({"networks": [{"networkID": "n1", "jumbo": false}]})"}},
       "{\n    \"Payload\": {\n        \"networks\": [\n            {\n                \"href\": null,\n"
       "                \"jumbo\": false,\n                \"name\": null,\n                \"networkID\": \"n1\",\n"
       "                \"type\": null,\n                \"vlanID\": null\n            }\n        ]\n    }\n}\n",
       "",
       0,
       {{"GET", kBase, ""}}},
      {"LongListingWarnsOfOneFailedDetailAndGoesOn",
       {"networks", "--long"},
       {{"GET", kBase, 200,
         R"({"networks": [{"networkID": "n1"}, {"networkID": "gone"}, {"networkID": "p1"}, {"networkID": "w1"}]})"},
        {"GET", kBase + "/n1", 200, kPrivate},
        {"GET", kBase + "/gone", 404, R"({"code": 404})"},
        {"GET", kBase + "/p1", 200, kPublic},
        {"GET", kBase + "/w1", 200, kWide}},
       listing + "Unable to fetch details for network gone\n" +
           Table(long_headings,
                 {{"n1", "private-1", "vlan", "12", "10.0.0.0/24", kPrivateRanges, "-", "10.0.0.1", "9.9.9.9, 1.1.1.1"},
                  {"p1", "public-1", "pub-vlan", "3", "", "", "-", "", "-"},
                  {"w1", "-", "-", "-", "-", kWideRanges, kWidePublic, "", "-"}}),
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/n1", ""}, {"GET", kBase + "/gone", ""}, {"GET", kBase + "/p1", ""},
        {"GET", kBase + "/w1", ""}}},
      {"LongListingAsJSONOfNothingIsAnEmptyArray",
       {"networks", "--long", "--json"},
       {{"GET", kBase, 200, R"({"networks": []})"}},
       "[]\n",
       "",
       0,
       {{"GET", kBase, ""}}},
      {"ListingFailureHasItsFailedLine",
       {"networks"},
       {{"GET", kBase, 500, R"({"description": "down"})"}},
       listing + Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks][500] "
                        "qcloudNetworksGetallInternalServerError  &{Code:0 Description:down Error: Message:}"),
       Failed("Failed to list networks."),
       1,
       {{"GET", kBase, ""}}},
      // network
      {"ShowPrintsTheDetailViewWithoutAPublicRow",
       {"network", "n1"},
       {{"GET", kBase + "/n1", 200, kPrivate}},
       "Getting Network n1" + kAs + Detail(PrivateRows()),
       "",
       0,
       {{"GET", kBase + "/n1", ""}}},
      {"ShowOfAnEmptyPublicListHasTheRow",
       {"network", "p1"},
       {{"GET", kBase + "/p1", 200, kPublic}},
       "Getting Network p1" + kAs + Detail(PublicRows()),
       "",
       0,
       {{"GET", kBase + "/p1", ""}}},
      {"ShowAsJSONIsTheNetworkOnly",
       {"network", "p1", "--json"},
       {{"GET", kBase + "/p1", 200, kPublic}},
       "{\n    \"cidr\": \"\",\n    \"dnsServers\": [],\n    \"ipAddressMetrics\": null,\n"
       "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": \"public-1\",\n"
       "    \"networkID\": \"p1\",\n    \"type\": \"pub-vlan\",\n    \"vlanID\": 3\n}\n",
       "",
       0,
       {{"GET", kBase + "/p1", ""}}},
      {"ShowFailureIsTheErrorAlone",
       {"network", "n9"},
       {{"GET", kBase + "/n9", 404, R"({"code": 404, "description": "network does not exist"})"}},
       "Getting Network n9" + kAs +
           Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][404] "
                  "qcloudNetworksGetNotFound  &{Code:404 Description:network does not exist Error: Message:}"),
       "",
       1,
       {{"GET", kBase + "/n9", ""}}},
      {"ShowNeedsExactlyOneArgument", {"network", "n1", "n2"}, {}, Failed("Network ID is required"), "", 1, {}},
      // network-create-private
      {"CreatePrivateSendsRangesInOrderAndSaysCreated",
       {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range",
        "10.0.0.2-10.0.0.9, 10.0.0.100-10.0.0.199,", "--dns-servers", " 9.9.9.9  1.1.1.1,8.8.8.8 ", "--gateway",
        "10.0.0.1"},
       {{"POST", kBase, 201, kPrivate}},
       creating + "Network net1 created.\n" + Detail(PrivateRows()),
       "",
       0,
       {{"POST", kBase,
         private_body_start + R"("dnsServers":["9.9.9.9","1.1.1.1,8.8.8.8"],"gateway":"10.0.0.1",)"
                              R"("ipAddressRanges":[{"endingIPAddress":"10.0.0.9","startingIPAddress":"10.0.0.2"},)"
                              R"({"endingIPAddress":"10.0.0.199","startingIPAddress":" 10.0.0.100"}],)"
                              R"("name":"net1","type":"vlan"})"}}},
      {"CreatePrivateAnswered200AlreadyExists",
       {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range", "a-"},
       {{"POST", kBase, 200, kPrivate}},
       creating + "Network net1 already exists.\n" + Detail(PrivateRows()),
       "",
       0,
       {{"POST", kBase,
         private_body_start +
             R"("dnsServers":[],"ipAddressRanges":[{"endingIPAddress":"","startingIPAddress":"a"}],"name":"net1","type":"vlan"})"}}},
      {"CreatePrivateOfOnlyEmptyItemsSetsNoRange",
       {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24", "--ip-range", ",,", "--json"},
       {{"POST", kBase, 201, kPublic}},
       "{\n    \"cidr\": \"\",\n    \"dnsServers\": [],\n    \"ipAddressMetrics\": null,\n"
       "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": \"public-1\",\n"
       "    \"networkID\": \"p1\",\n    \"type\": \"pub-vlan\",\n    \"vlanID\": 3\n}\n",
       "",
       0,
       {{"POST", kBase, private_body_start + R"("dnsServers":[],"ipAddressRanges":null,"name":"net1","type":"vlan"})"}}},
      {"CreatePrivateNeedsCidrBeforeTheRangeIsRead",
       {"network-create-private", "net1", "--ip-range", "no range"},
       {},
       Failed("cidr and ip-range are required."),
       "",
       1,
       {}},
      {"CreatePrivateNeedsARange",
       {"network-create-private", "net1", "--cidr-block", "10.0.0.0/24"},
       {},
       Failed("cidr and ip-range are required."),
       "",
       1,
       {}},
      {"CreatePrivateRefusesAnItemWithoutADash",
       {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "10.0.0.2-10.0.0.9,10.0.0.20"},
       {},
       Failed(kRangeFailure),
       "",
       1,
       {}},
      {"CreatePrivateRefusesAnItemWithTwoDashes",
       {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "a-b-c"},
       {},
       Failed(kRangeFailure),
       "",
       1,
       {}},
      {"CreatePrivateNeedsAName", {"network-create-private", "--cidr-block", "c", "--ip-range", "a-b"}, {},
       Failed("Network name is required."), "", 1, {}},
      {"CreatePrivateFailureIsTheErrorAlone",
       {"network-create-private", "net1", "--cidr-block", "c", "--ip-range", "a-b"},
       {{"POST", kBase, 409, R"({"description": "network net1 exists"})"}},
       creating + Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/networks][409] "
                         "qcloudNetworksPostConflict  &{Code:0 Description:network net1 exists Error: Message:}"),
       "",
       1,
       {{"POST", kBase,
         R"({"cidr":"c","dnsServers":[],"ipAddressRanges":[{"endingIPAddress":"b","startingIPAddress":"a"}],)"
         R"("name":"net1","type":"vlan"})"}}},
      // network-create-public
      {"CreatePublicSendsItsTypeAndAnEmptyDNSList",
       {"network-create-public", "pub"},
       {{"POST", kBase, 201, kPublic}},
       "Creating network pub" + kAs + "Network pub created.\n" + Detail(PublicRows()),
       "",
       0,
       {{"POST", kBase, R"({"dnsServers":[],"ipAddressRanges":null,"name":"pub","type":"pub-vlan"})"}}},
      {"CreatePublicWithBlankDNSServers",
       {"network-create-public", "pub", "--dns-servers", "   ", "--json"},
       {{"POST", kBase, 200, R"({"networkID": "p1"})"}},
       "{\n    \"cidr\": null,\n    \"dnsServers\": null,\n    \"ipAddressMetrics\": null,\n"
       "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": null,\n"
       "    \"networkID\": \"p1\",\n    \"type\": null,\n    \"vlanID\": null\n}\n",
       "",
       0,
       {{"POST", kBase, R"({"dnsServers":[],"ipAddressRanges":null,"name":"pub","type":"pub-vlan"})"}}},
      {"CreatePublicRefusesPrivateOptions",
       {"network-create-public", "pub", "--cidr-block", "c"},
       {},
       "",
       Failed("option provided but not defined: --cidr-block"),
       1,
       {}},
      // network-update
      {"UpdateSendsOnlyTheName",
       {"network-update", "n1", "--name", "private-1"},
       {{"PUT", kBase + "/n1", 200, kPrivate}},
       "Updating network n1" + kAs + Detail(PrivateRows()),
       "",
       0,
       {{"PUT", kBase + "/n1", R"({"dnsServers":null,"ipAddressRanges":null,"name":"private-1"})"}}},
      {"UpdateSendsEveryGivenMember",
       {"network-update", "n1", "--dns-servers", "9.9.9.9", "--gateway", "10.0.0.1", "--ip-range", "a-b,c-d", "--json"},
       {{"PUT", kBase + "/n1", 200, R"({"networkID": "n1"})"}},
       "{\n    \"cidr\": null,\n    \"dnsServers\": null,\n    \"ipAddressMetrics\": null,\n"
       "    \"ipAddressRanges\": null,\n    \"jumbo\": null,\n    \"name\": null,\n"
       "    \"networkID\": \"n1\",\n    \"type\": null,\n    \"vlanID\": null\n}\n",
       "",
       0,
       {{"PUT", kBase + "/n1",
         R"({"dnsServers":["9.9.9.9"],"gateway":"10.0.0.1","ipAddressRanges":[{"endingIPAddress":"b",)"
         R"("startingIPAddress":"a"},{"endingIPAddress":"d","startingIPAddress":"c"}]})"}}},
      {"UpdateWithoutAnyParameter", {"network-update", "n1"}, {},
       Failed("Please pass at least one parameter to update."), "", 1, {}},
      {"UpdateWithBlankDNSServersOnly", {"network-update", "n1", "--dns-servers", "  "}, {},
       Failed("Please pass at least one parameter to update."), "", 1, {}},
      {"UpdateRefusesAMalformedRange", {"network-update", "n1", "--name", "x", "--ip-range", "10.0.0.2"}, {},
       Failed(kRangeFailure), "", 1, {}},
      {"UpdateNeedsTheId", {"network-update", "--name", "x"}, {}, Failed("Network id is required"), "", 1, {}},
      {"UpdateRefusesAnUnknownOption",
       {"network-update", "n1", "--starting-ip", "10.0.0.2"},
       {},
       "",
       Failed("option provided but not defined: --starting-ip"),
       1,
       {}},
      {"UpdateFailureHasItsFailedLine",
       {"network-update", "n9", "--gateway", "g"},
       {{"PUT", kBase + "/n9", 404, ""}},
       "Updating network n9" + kAs + Failed(kUndeclared404),
       Failed("Failed to update network."),
       1,
       {{"PUT", kBase + "/n9", R"({"dnsServers":null,"gateway":"g","ipAddressRanges":null})"}}},
      // network-delete
      {"DeleteSaysDone",
       {"network-delete", "n1"},
       {{"DELETE", kBase + "/n1", 200, ""}},
       "Deleting network n1" + kAs + "OK\nNetwork ID n1 is deleted.\n",
       "",
       0,
       {{"DELETE", kBase + "/n1", ""}}},
      {"DeleteFailureHasItsFailedLine",
       {"network-delete", "n1"},
       {{"DELETE", kBase + "/n1", 410, R"({"description": "gone"})"}},
       "Deleting network n1" + kAs +
           Failed("[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][410] "
                  "qcloudNetworksDeleteGone  &{Code:0 Description:gone Error: Message:}"),
       Failed("Failed to delete network."),
       1,
       {{"DELETE", kBase + "/n1", ""}}},
      {"DeleteNeedsTheId", {"network-delete"}, {}, Failed("Network id is required"), "", 1, {}},
      {"DeleteHasNoJSON", {"network-delete", "n1", "--json"}, {}, "",
       Failed("option provided but not defined: --json"), 1, {}},
  };
}

class NetworkCommandsInProcess : public testing::CommandCases {};

TEST_P(NetworkCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Commands, NetworkCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::network
