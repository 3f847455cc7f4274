// host-owner in the test process, over a scripted API; with it, the look-up
// of the targeted region's deployment that every owner command makes first.
#include "plugin/commands/hosts/hosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::hosts {
namespace {

using testing::Commands;
using testing::Failed;
using testing::Table;
using Case = testing::CommandCase;

// Every host-owner run first asks this listing for the deployments; kHost is the host path under
// os-west, the deployment chosen for xq-west-2.
const std::string kRegistry = "/broker/v1/openstacks";
const std::string kHost = kRegistry + "/os-west/hosts/h1";
// The progress line printed for host h1, ending with the harness's Commands::kAs text.
const std::string kProgress = "Getting owner information for qvm instances on host h1" + std::string(Commands::kAs);
// The failure printed whenever no usable deployment is found; a failed listing request adds ": "
// and its error after it.
const std::string kNotFound = "failed finding openstack id for region xq-west-2";
// The owner table's headings, in the order in which the cases' rows give their cells.
const std::vector<std::string> kOwnerHeadings = {"ID", "Name", "Email", "IsKvoer", "Glintbase IDs"};

// The targeted region is xq-west-2; its first entry serves it.
const std::string kStacks =
    R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}, null, {"id": "no-region"},)"
    R"( {"id": "os-west", "region": "xq-west-2"}, {"id": "os-later", "region": "xq-west-2"}]})";
// In this host answer, i-1 has an owner, so its row shows the e-mail, "true" and "g1"; i-2 has
// none and shows "-" in all three owner cells; the cores field reaches no column.
const std::string kHostInfo =
    R"({"hostname": "h1", "cores": {"total": 8}, "qvmInstances": [)"
    R"({"qvmInstanceID": "i-1", "qvmName": "web", "owner": {"email": "o@example.com", "isKvoer": true,)"
    R"( "glintbaseIDs": ["g1"]}}, {"qvmInstanceID": "i-2", "qvmName": "db"}]})";

// A look-up that ends without a deployment: only the listing is sent.
Case NotFound(std::string name, std::string listing) {
  // Each such case exits with status 1 and prints the progress line before the failure, since no
  // --json is given.
  return {.name = std::move(name),
          .args = {"host-owner", "h1"},
          .answers = {{"GET", kRegistry, 200, std::move(listing)}},
          .out = kProgress + Failed(kNotFound),
          .status = 1,
          .sent = {{"GET", kRegistry, ""}}};
}

// Beside the plain owner table, these runs cover the following: JSON output writes the whole host
// model with absent fields as null; the hostname is escaped into one path segment; the region's
// first listed entry decides even when its ID is missing or empty; regions must match exactly,
// case and blanks included; an empty or null listing finds nothing; a 401 listing asks to log in
// again even under --json, while "401" inside a 500 answer is an ordinary failure; two hostnames
// fail before any request.
std::vector<Case> Cases() {
  return {
      {.name = "OwnersOfTheServersOnTheHost",
       .args = {"host-owner", "h1"},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kHost, 200, kHostInfo}},
       .out = kProgress +
              Table(kOwnerHeadings, {{"i-1", "web", "o@example.com", "true", "g1"}, {"i-2", "db", "-", "-", "-"}}),
       .sent = {{"GET", kRegistry, ""}, {"GET", kHost, ""}}},
      {.name = "AsJSONOnlyTheHost",
       .args = {"host-owner", "h1", "--json"},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kHost, 200, R"({"hostname": "h1", "qvmInstances": []})"}},
       .out = "{\n    \"cores\": null,\n    \"hostname\": \"h1\",\n    \"ipAddress\": null,\n    \"memory\": null,\n"
              "    \"qvmInstances\": []\n}\n",
       .sent = {{"GET", kRegistry, ""}, {"GET", kHost, ""}}},
      {.name = "HostnameStaysOnePathSegment",
       .args = {"host-owner", "h 1/.."},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kRegistry + "/os-west/hosts/h%201%2F..", 200, "{}"}},
       .out = "Getting owner information for qvm instances on host h 1/.." + std::string(Commands::kAs) +
              Table(kOwnerHeadings, {}),
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/hosts/h%201%2F..", ""}}},
      NotFound("FirstEntryOfTheRegionWithoutIDEndsTheLookUp",
               R"({"openStacks": [{"region": "xq-west-2"}, {"id": "os-later", "region": "xq-west-2"}]})"),
      NotFound("FirstEntryOfTheRegionWithAnEmptyID",
               R"({"openStacks": [{"id": "", "region": "xq-west-2"}, {"id": "os-later", "region": "xq-west-2"}]})"),
      NotFound("RegionsMatchByteForByte",
               R"({"openStacks": [{"id": "a", "region": "XQ-WEST-2"}, {"id": "b", "region": "xq-west-2 "}]})"),
      NotFound("EmptyListingAnswer", ""),
      NotFound("NullListing", R"({"openStacks": null})"),
      {.name = "FailedListingNamesTheRegion",
       .args = {"host-owner", "h1"},
       .answers = {{"GET", kRegistry, 403, R"({"code": 403, "description": "not allowed"})"}},
       .out = kProgress + Failed(kNotFound + ": [GET /broker/v1/openstacks][403] serviceBrokerOpenstacksGetForbidden  "
                                             "&{Code:403 Description:not allowed Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      // Whether to log in again is decided by the status, not by the digits.
      {.name = "ListingAnswered401AsksToLogInAgain",
       .args = {"host-owner", "h1", "--json"},
       .answers = {{"GET", kRegistry, 401, R"({"description": "expired"})"}},
       .out =
           Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
                  "again."),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "ListingFailureMentioning401",
       .args = {"host-owner", "h1"},
       .answers = {{"GET", kRegistry, 500, R"({"description": "token 401 expired"})"}},
       .out = kProgress +
              Failed(kNotFound + ": [GET /broker/v1/openstacks][500] "
                                 "serviceBrokerOpenstacksGetInternalServerError  &{Code:0 Description:token 401 "
                                 "expired Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "UnknownHost",
       .args = {"host-owner", "h1"},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kHost, 404, R"({"description": "no host h1"})"}},
       .out = kProgress +
              Failed("[GET /broker/v1/openstacks/{openstack_id}/hosts/{hostname}][404] "
                     "serviceBrokerOpenstacksHostsGetNotFound  &{Code:0 Description:no host h1 Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}, {"GET", kHost, ""}}},
      {.name = "NeedsOneHostname",
       .args = {"host-owner", "h1", "h2"},
       .answers = {},
       .out = Failed("Hostname is required"),
       .status = 1,
       .sent = {}},
  };
}

// With colours on, an owner's e-mail and a server's name that carry colour
// sequences are shown with them made visible, lines kept; only the table's
// own colours reach the terminal.
TEST(HostOwnerColours, OutsideTextCannotColourTheOwnerTable) {
  // Commands runs the plugin in this process against a scripted API; On sets the answer for one
  // method and path.
  Commands commands;
  commands.api().On("GET", kRegistry, 200, kStacks);
  // The server's name carries a newline and colour sequences with their reset, the e-mail an
  // unclosed colour sequence, and the Glintbase ID a lone reset.
  commands.api().On("GET", kHost, 200,
                    R"({"qvmInstances": [{"qvmInstanceID": "i-1", "qvmName": "web\n\u001b[32;1mOK\u001b[0m",)"
                    R"( "owner": {"email": "\u001b[31;1mo@example.com", "glintbaseIDs": ["g\u001b[0m"]}}]})");
  // Colours are switched on before the run so the table writes its own header colour; first_cell
  // is built while they are still on, so it holds the same coloured text the table should contain.
  sdk::terminal::SetColorsOn(true);
  auto ran = commands.Run({"host-owner", "h1"});
  const std::string first_cell = sdk::terminal::TableContentHeaderColor("i-1");
  // Colours go off again before the checks, so the setting does not carry into later tests.
  sdk::terminal::SetColorsOn(false);
  // The first line is the progress line, and the table starts after it.
  const std::string table = ran.out.substr(ran.out.find('\n') + 1);
  // With colours stripped, each escape byte sent by the server shows as the visible text "\x1b",
  // the newline in the name is kept, and the absent IsKvoer shows "-".
  EXPECT_EQ(sdk::terminal::Decolorize(table),
            Table(kOwnerHeadings,
                  {{"i-1", "web\n\\x1b[32;1mOK\\x1b[0m", "\\x1b[31;1mo@example.com", "-", "g\\x1b[0m"}}));
  // The table's own colour for the first cell reaches the output.
  EXPECT_NE(table.find(first_cell), std::string::npos) << table;
  // None of the server's raw sequences reaches the output unchanged.
  for (const char* server : {"\x1b[32;1m", "\x1b[31;1m", "g\x1b[0m"}) {
    EXPECT_EQ(table.find(server), std::string::npos) << table;
  }
  // The command still succeeds.
  EXPECT_EQ(ran.status, 0);
}

class HostOwnerInProcess : public testing::CommandCases {};

TEST_P(HostOwnerInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// Each entry of Cases() runs as its own test, named by CaseName, and Check compares the printed
// output, exit status and requests sent.
INSTANTIATE_TEST_SUITE_P(Table, HostOwnerInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::hosts
