// The instance commands in the test process, over a scripted API: what each
// shape of command prints, sends and returns on its main paths and failures.
#include "plugin/commands/compute/instances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::compute {
namespace {

using testing::Commands;
using testing::Detail;
using testing::Failed;
using testing::Ran;
using testing::Table;
using Case = testing::CommandCase;

// Collection path the instance commands are expected to call for cloud instance cloud-1. Each case
// appends the instance ID and, for actions, capture and console, a further segment, as in kBase +
// "/i-1/action".
const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/qvm-instances";
// Tail of every progress line. Cases append it to the command's own text, such as "Getting
// instance i-1", so only that text differs between cases.
const std::string kAs = Commands::kAs;

// Four entries in order: full, null, ID only, name only. The short listing gives each a row with
// "-" for what is missing. The long listing sends a detail GET only for i-1 and i-2. It prints one
// "Unable to fetch details" line for each entry it cannot show, in listing order: the null entry
// as "-", i-2 after its 500, and the ID-less entry as "-".
const std::string kListing =
    R"({"qvmInstances": [{"qvmInstanceID": "i-1", "serverName": "web", "href": "/h/1"},)"
    R"( null, {"qvmInstanceID": "i-2"}, {"serverName": "no id"}]})";
// Detail answer for i-1 with only some members set; the rest must print as "-" or as zero values,
// as OneRows spells out. Its fault code 3 fills both the long listing's Fault column and the
// detail view's Fault Code row.
const std::string kOne = R"({"qvmInstanceID": "i-1", "serverName": "web", "processors": 2, "memory": 0.5,)"
                         R"( "networkIDs": ["n1", "n2"], "status": "ACTIVE", "fault": {"code": 3}})";
// Error body whose code and description reappear in the printed failure, as "&{Code:404
// Description:no such instance ...}", after the operation's path template and status.
const std::string kError = R"({"code": 404, "description": "no such instance"})";
// Registry that instance-owner lists first. In kStacks the null and region-less entries are passed
// over, and of the two xq-west-2 entries os-west wins over os-later. The server is then fetched at
// kRegistry + "/os-west/servers/i-1". When no region matches, the command fails after the registry
// GET alone.
const std::string kRegistry = "/broker/v1/openstacks";
// The first entry of the targeted region (xq-west-2) serves it.
const std::string kStacks =
    R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}, null, {"id": "no-region"},)"
    R"( {"id": "os-west", "region": "xq-west-2"}, {"id": "os-later", "region": "xq-west-2"}]})";

// Expected detail rows for kOne, in printed order. Absent text members show "-", while absent
// times show the zero timestamp, Progress shows 0, and the fault message and details show an empty
// string. Index 1 is the Name row, which the colour test replaces.
std::vector<std::pair<std::string, std::string>> OneRows() {
  return {{"ID", "i-1"},          {"Name", "web"},     {"CPU Cores", "2"},  {"Memory", "0.5"},
          {"Processor Type", "-"}, {"Networks", "n1, n2"}, {"Disk Size", "-"}, {"Volumes", "-"},
          {"Storage Type", "-"},   {"Image", "-"},     {"Created", "0001-01-01T00:00:00.000Z"},
          {"Last Updated", "0001-01-01T00:00:00.000Z"}, {"Status", "ACTIVE"}, {"Progress", "0"},
          {"Fault Code", "3"},     {"Fault Date", "0001-01-01T00:00:00.000Z"}, {"Fault Message", ""}, {"Fault Details", ""}};
}

// Each case names the command line, the scripted answers by method and path, the expected output
// and, where set, the error stream and exit status, and the requests in the order sent. An empty
// sent list shows that an argument check stops the command before any request: instance with two
// IDs, instance-update without flags, and instance-owner without an ID.
std::vector<Case> Cases() {
  // Progress line of both listing forms. No JSON case expects a progress line, so their output is
  // the JSON or the failure alone. A 401 prints the log-in-again message instead of the server's
  // description, and a 204 from capture fails for lack of a body. instance-update sends only the
  // flags given and shows the 202 answer, with statusUrl in the Status row.
  const std::string list_progress = "Listing instances" + kAs;
  return {
      {.name = "ShortListingKeepsNullAndIdlessEntries",
       .args = {"instances"},
       .answers = {{"GET", kBase, 200, kListing}},
       .out = list_progress + Table({"ID", "Name", "Path"},
                                    {{"i-1", "web", "/h/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "ShortListingAsJSONIsTheWholeRecord",
       .args = {"instances", "--json"},
       .answers = {{"GET", kBase, 200, R"({"qvmInstances": []})"}},
       .out = "{\n    \"Payload\": {\n        \"qvmInstances\": []\n    }\n}\n",
       .sent = {{"GET", kBase, ""}}},
      {.name = "LongListingSkipsWhatCannotBeFetched",
       .args = {"instances", "--long"},
       .answers = {{"GET", kBase, 200, kListing},
                   {"GET", kBase + "/i-1", 200, kOne},
                   {"GET", kBase + "/i-2", 500, R"({"description": "down"})"}},
       .out = list_progress +
              "Unable to fetch details for instance -\nUnable to fetch details for instance i-2\n"
              "Unable to fetch details for instance -\n" +
              Table({"ID", "Name", "CPU Cores", "Memory", "Processor Type", "Networks", "Volumes", "Image", "Status",
                     "Fault"},
                    {{"i-1", "web", "2", "0.5", "-", "n1, n2", "-", "-", "ACTIVE", "3"}}),
       .sent = {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {.name = "LongListingAsJSONIsAnArrayOfDetails",
       .args = {"instances", "--long", "--json"},
       .answers = {{"GET", kBase, 200, R"({"qvmInstances": [{"qvmInstanceID": "i-2"}]})"},
                   {"GET", kBase + "/i-2", 404, kError}},
       .out = "Unable to fetch details for instance i-2\n[]\n",
       .sent = {{"GET", kBase, ""}, {"GET", kBase + "/i-2", ""}}},
      {.name = "ListingFailure",
       .args = {"instances"},
       .answers = {{"GET", kBase, 401, R"({"description": "expired"})"}},
       .out = list_progress +
              Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging "
                     "into the CLI again."),
       .status = 1,
       .sent = {{"GET", kBase, ""}}},
      {.name = "ShowPrintsTheDetailView",
       .args = {"instance", "i-1"},
       .answers = {{"GET", kBase + "/i-1", 200, kOne}},
       .out = "Getting instance i-1" + kAs + Detail(OneRows()),
       .sent = {{"GET", kBase + "/i-1", ""}}},
      {.name = "ShowWithoutTheOneArgumentSendsNothing",
       .args = {"instance", "i-1", "i-2"},
       .answers = {},
       .out = Failed("Instance ID is required"),
       .status = 1,
       .sent = {}},
      {.name = "ShowOfAnUnknownInstance",
       .args = {"instance", "i-9", "--json"},
       .answers = {{"GET", kBase + "/i-9", 404, kError}},
       .out = Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}][404] "
                     "qcloudQvminstancesGetNotFound  &{Code:404 Description:no such instance Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kBase + "/i-9", ""}}},
      {.name = "DeleteSaysDone",
       .args = {"instance-delete", "i-1"},
       .answers = {{"DELETE", kBase + "/i-1", 200, "{}"}},
       .out = "Deleting instance i-1" + kAs + "OK\nInstance i-1 is deleted.\n",
       .sent = {{"DELETE", kBase + "/i-1", ""}}},
      {.name = "ActionSendsItsWord",
       .args = {"instance-soft-reboot", "i-1"},
       .answers = {{"POST", kBase + "/i-1/action", 200, "{}"}},
       .out = "Performing action soft-reboot for instance i-1" + kAs +
              "OK\nAction soft-reboot complete for instance i-1.\n",
       .sent = {{"POST", kBase + "/i-1/action", R"({"action":"soft-reboot"})"}}},
      {.name = "UpdateChecksItsFlagsBeforeAnything",
       .args = {"instance-update", "i-1"},
       .answers = {},
       .out = Failed("Please pass at least one parameter to update."),
       .status = 1,
       .sent = {}},
      {.name = "UpdateShowsTheAnswer",
       .args = {"instance-update", "i-1", "--name", "new", "--memory", "4"},
       .answers = {{"PUT", kBase + "/i-1", 202, R"({"serverName": "new", "memory": 4, "statusUrl": "/s"})"}},
       .out = "Updating instance i-1" + kAs +
              Detail({{"Name", "new"}, {"CPU Cores", "0"}, {"Processor Type", ""}, {"Memory", "4"}, {"Status", "/s"}}),
       .sent = {{"PUT", kBase + "/i-1", R"({"memory":4,"serverName":"new"})"}}},
      {.name = "CaptureWithoutAnAnswerFails",
       .args = {"instance-capture", "i-1", "--destination", "image-catalog", "--name", "c"},
       .answers = {{"POST", kBase + "/i-1/capture", 204, ""}},
       .out = "Capturing instance i-1" + kAs +
              Failed("response status code does not match any response statuses defined for this endpoint in the "
                     "swagger spec (status 204): {}"),
       .status = 1,
       .sent = {{"POST", kBase + "/i-1/capture",
                 R"({"captureDestination":"image-catalog","captureName":"c","captureVolumeIDs":[]})"}}},
      {.name = "ConsoleAsJSON",
       .args = {"instance-get-console", "i-1", "--json"},
       .answers = {{"POST", kBase + "/i-1/console", 201, R"({"consoleURL": "https://c"})"}},
       .out = "{\n    \"consoleURL\": \"https://c\"\n}\n",
       .sent = {{"POST", kBase + "/i-1/console", ""}}},
      // instance-owner: the deployment of the targeted region (xq-west-2), then the server there.
      {.name = "OwnerShowsTheDetailView",
       .args = {"instance-owner", "i-1"},
       .answers = {{"GET", kRegistry, 200, kStacks},
                   {"GET", kRegistry + "/os-west/servers/i-1", 200,
                    R"({"qvmInstanceID": "i-1", "qvmName": "web", "tenantID": "t",)"
                    R"( "owner": {"email": "o@example.com", "isKvoer": false, "glintbaseIDs": ["g1", "g2"]}})"}},
       .out = "Getting owner information for instance i-1" + kAs +
              Detail({{"QVM Instance ID", "i-1"},
                      {"QVM Name", "web"},
                      {"Email", "o@example.com"},
                      {"IsKvoer", "false"},
                      {"Glintbase IDs", "g1, g2"}}),
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {.name = "OwnerShowsDashesForWhatIsAbsentOrEmpty",
       .args = {"instance-owner", "i-1"},
       .answers = {{"GET", kRegistry, 200, kStacks},
                   {"GET", kRegistry + "/os-west/servers/i-1", 200, R"({"qvmName": ""})"}},
       .out =
           "Getting owner information for instance i-1" + kAs +
           Detail(
               {{"QVM Instance ID", "-"}, {"QVM Name", "-"}, {"Email", "-"}, {"IsKvoer", "-"}, {"Glintbase IDs", "-"}}),
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {.name = "OwnerAsJSON",
       .args = {"instance-owner", "--json", "i-1"},
       .answers = {{"GET", kRegistry, 200, kStacks},
                   {"GET", kRegistry + "/os-west/servers/i-1", 200,
                    R"({"qvmInstanceID": "i-1", "owner": {"isKvoer": true}})"}},
       // Members the server left out are written as null, as the record writes them.
       .out = "{\n    \"cloudInstanceID\": null,\n    \"owner\": {\n        \"countryCode\": null,\n"
              "        \"currencyCode\": null,\n        \"email\": null,\n        \"iamID\": null,\n"
              "        \"isKvoer\": true,\n        \"name\": null,\n        \"glintbaseIDs\": null,\n"
              "        \"userID\": null\n    },\n    \"qvmInstanceID\": \"i-1\",\n    \"qvmName\": null,\n"
              "    \"state\": null,\n    \"tenantID\": null\n}\n",
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {.name = "OwnerWhenTheRegistryListingFails",
       .args = {"instance-owner", "i-1"},
       .answers = {{"GET", kRegistry, 500, R"({"description": "broker down"})"}},
       .out =
           "Getting owner information for instance i-1" + kAs +
           Failed("failed getting openstacks:  [GET /broker/v1/openstacks][500] "
                  "serviceBrokerOpenstacksGetInternalServerError  &{Code:0 Description:broker down Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "OwnerInARegionWithoutDeployment",
       .args = {"instance-owner", "i-1"},
       .answers = {{"GET", kRegistry, 200, R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}]})"}},
       .out = "Getting owner information for instance i-1" + kAs +
              Failed("failed finding openstack id for region xq-west-2"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "OwnerOfAnUnknownServer",
       .args = {"instance-owner", "i-9"},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kRegistry + "/os-west/servers/i-9", 404, ""}},
       .out = "Getting owner information for instance i-9" + kAs +
              Failed("[GET /broker/v1/openstacks/{openstack_id}/servers/{qvm_instance_id}][404] "
                     "serviceBrokerOpenstacksServersGetNotFound  &{Code:0 Description: Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-9", ""}}},
      {.name = "OwnerNeedsOneID",
       .args = {"instance-owner"},
       .answers = {},
       .out = Failed("Instance ID is required"),
       .status = 1,
       .sent = {}},
  };
}

// A server name that would draw a green "OK" line of its own under the
// table: with colours on, in the listing, the long listing and the detail
// view, its colour sequences are shown, not obeyed; the name keeps its line
// break, and the table's own colours are the only ones that reach the
// terminal.
TEST(InstanceCommandColours, AServerNameCannotColourTheTables) {
  const std::string name = R"(s\n\u001b[32;1mOK\u001b[0m)";
  // Expected display of that name once colours are stripped: the line break is kept, and each
  // escape character is written out as the four characters \x1b, so it no longer acts on the
  // terminal.
  const std::string shown = "s\n\\x1b[32;1mOK\\x1b[0m";
  // Detail answer: kOne with the server name swapped in.
  const std::string one = R"({"qvmInstanceID": "i-1", "serverName": ")" + name + R"(", "processors": 2,)"
                          R"( "memory": 0.5, "networkIDs": ["n1", "n2"], "status": "ACTIVE", "fault": {"code": 3}})";
  // One harness serves all three runs. The listing is requested by two runs and the detail by two,
  // so each scripted answer is used twice.
  Commands commands;
  commands.api().On("GET", kBase, 200, R"({"qvmInstances": [{"qvmInstanceID": "i-1", "serverName": ")" + name +
                                           R"(", "href": "/h/1"}]})");
  commands.api().On("GET", kBase + "/i-1", 200, one);
  // Colours are on only while the commands run and the expected coloured strings are built.
  // Switching them off before Table and Detail build the plain expectations makes those comparable
  // with Decolorize's output, and leaves colours off for later tests.
  sdk::terminal::SetColorsOn(true);
  auto listing = commands.Run({"instances"});
  auto long_listing = commands.Run({"instances", "--long"});
  auto show = commands.Run({"instance", "i-1"});
  // The colours the tables themselves apply: the header colour on the ID heading, and the
  // content-header colour on the first cell of a listing row and on the Name field label of the
  // detail view.
  const std::string heading = sdk::terminal::HeaderColor("ID");
  const std::string first_cell = sdk::terminal::TableContentHeaderColor("i-1");
  const std::string field = sdk::terminal::TableContentHeaderColor("Name");
  sdk::terminal::SetColorsOn(false);
  // The detail view's expectation is OneRows with the Name row (index 1) showing the escaped name.
  auto rows = OneRows();
  rows[1].second = shown;
  // ran binds to the results held by listing, long_listing and show, which outlive the loop.
  struct Run {
    const char* what;
    const Ran& ran;
    std::string own_colour, table;
  } runs[] = {
      {"listing", listing, first_cell, Table({"ID", "Name", "Path"}, {{"i-1", shown, "/h/1"}})},
      {"long listing", long_listing, first_cell,
       Table({"ID", "Name", "CPU Cores", "Memory", "Processor Type", "Networks", "Volumes", "Image", "Status", "Fault"},
             {{"i-1", shown, "2", "0.5", "-", "n1, n2", "-", "-", "ACTIVE", "3"}})},
      {"detail view", show, field, Detail(rows)},
  };
  // Each run must end with status 0, strip down to the plain table, still carry the table's own
  // colour, and contain the injected colour sequence nowhere.
  for (const auto& r : runs) {
    EXPECT_EQ(r.ran.status, 0) << r.what;
    // After the progress line, the table alone.
    const std::string table = r.ran.out.substr(r.ran.out.find('\n') + 1);
    // Equality with the plain table shows the name reached the table written out, with its line
    // break, rather than removed.
    EXPECT_EQ(sdk::terminal::Decolorize(table), r.table) << r.what;
    EXPECT_NE(table.find(r.own_colour), std::string::npos) << r.what << ": " << table;
    // Searched in the whole output, progress line included: the injected sequence, raw escape
    // character and all, must not appear anywhere.
    EXPECT_EQ(r.ran.out.find("\x1b[32;1m"), std::string::npos) << r.what << ": " << r.ran.out;
  }
  // The heading colour is checked for the short listing only.
  EXPECT_NE(listing.out.find(heading), std::string::npos) << listing.out;
}

// Fixture for the parameterised cases; all of its behaviour comes from testing::CommandCases.
class InstanceCommandsInProcess : public testing::CommandCases {};

// Each entry of Cases() becomes one test run through testing::Check.
TEST_P(InstanceCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// Instantiates one test per entry of Cases(), each named by testing::CaseName.
INSTANTIATE_TEST_SUITE_P(Shapes, InstanceCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::compute
