// The instance commands in the test process, over a scripted API: what each
// shape of command prints, sends and returns on its main paths and failures.
#include "plugin/commands/compute/instances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::compute {
namespace {

using testing::Commands;
using testing::Detail;
using testing::Failed;
using testing::Table;
using Case = testing::CommandCase;

const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/qvm-instances";
const std::string kAs = Commands::kAs;

const std::string kListing =
    R"({"qvmInstances": [{"qvmInstanceID": "i-1", "serverName": "web", "href": "/h/1"},)"
    R"( null, {"qvmInstanceID": "i-2"}, {"serverName": "no id"}]})";
const std::string kOne = R"({"qvmInstanceID": "i-1", "serverName": "web", "processors": 2, "memory": 0.5,)"
                         R"( "networkIDs": ["n1", "n2"], "status": "ACTIVE", "fault": {"code": 3}})";
const std::string kError = R"({"code": 404, "description": "no such instance"})";
const std::string kRegistry = "/broker/v1/openstacks";
// The first entry of the targeted region (xq-west-2) serves it.
const std::string kStacks =
    R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}, null, {"id": "no-region"},)"
    R"( {"id": "os-west", "region": "xq-west-2"}, {"id": "os-later", "region": "xq-west-2"}]})";

std::vector<std::pair<std::string, std::string>> OneRows() {
  return {{"ID", "i-1"},          {"Name", "web"},     {"CPU Cores", "2"},  {"Memory", "0.5"},
          {"Processor Type", "-"}, {"Networks", "n1, n2"}, {"Disk Size", "-"}, {"Volumes", "-"},
          {"Storage Type", "-"},   {"Image", "-"},     {"Created", "0001-01-01T00:00:00.000Z"},
          {"Last Updated", "0001-01-01T00:00:00.000Z"}, {"Status", "ACTIVE"}, {"Progress", "0"},
          {"Fault Code", "3"},     {"Fault Date", "0001-01-01T00:00:00.000Z"}, {"Fault Message", ""}, {"Fault Details", ""}};
}

std::vector<Case> Cases() {
  const std::string list_progress = "Listing instances" + kAs;
  return {
      {"ShortListingKeepsNullAndIdlessEntries",
       {"instances"},
       {{"GET", kBase, 200, kListing}},
       list_progress + Table({"ID", "Name", "Path"},
                             {{"i-1", "web", "/h/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       "",
       0,
       {{"GET", kBase, ""}}},
      {"ShortListingAsJSONIsTheWholeRecord",
       {"instances", "--json"},
       {{"GET", kBase, 200, R"({"qvmInstances": []})"}},
       "{\n    \"Payload\": {\n        \"qvmInstances\": []\n    }\n}\n",
       "",
       0,
       {{"GET", kBase, ""}}},
      {"LongListingSkipsWhatCannotBeFetched",
       {"instances", "--long"},
       {{"GET", kBase, 200, kListing},
        {"GET", kBase + "/i-1", 200, kOne},
        {"GET", kBase + "/i-2", 500, R"({"description": "down"})"}},
       list_progress +
           "Unable to fetch details for instance -\nUnable to fetch details for instance i-2\n"
           "Unable to fetch details for instance -\n" +
           Table({"ID", "Name", "CPU Cores", "Memory", "Processor Type", "Networks", "Volumes", "Image", "Status",
                  "Fault"},
                 {{"i-1", "web", "2", "0.5", "-", "n1, n2", "-", "-", "ACTIVE", "3"}}),
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {"LongListingAsJSONIsAnArrayOfDetails",
       {"instances", "--long", "--json"},
       {{"GET", kBase, 200, R"({"qvmInstances": [{"qvmInstanceID": "i-2"}]})"},
        {"GET", kBase + "/i-2", 404, kError}},
       "Unable to fetch details for instance i-2\n[]\n",
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-2", ""}}},
      {"ListingFailure",
       {"instances"},
       {{"GET", kBase, 401, R"({"description": "expired"})"}},
       list_progress + Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging "
                              "into the CLI again."),
       "",
       1,
       {{"GET", kBase, ""}}},
      {"ShowPrintsTheDetailView",
       {"instance", "i-1"},
       {{"GET", kBase + "/i-1", 200, kOne}},
       "Getting instance i-1" + kAs + Detail(OneRows()),
       "",
       0,
       {{"GET", kBase + "/i-1", ""}}},
      {"ShowWithoutTheOneArgumentSendsNothing",
       {"instance", "i-1", "i-2"},
       {},
       Failed("Instance ID is required"),
       "",
       1,
       {}},
      {"ShowOfAnUnknownInstance",
       {"instance", "i-9", "--json"},
       {{"GET", kBase + "/i-9", 404, kError}},
       Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}][404] "
              "qcloudQvminstancesGetNotFound  &{Code:404 Description:no such instance Error: Message:}"),
       "",
       1,
       {{"GET", kBase + "/i-9", ""}}},
      {"DeleteSaysDone",
       {"instance-delete", "i-1"},
       {{"DELETE", kBase + "/i-1", 200, "{}"}},
       "Deleting instance i-1" + kAs + "OK\nInstance i-1 is deleted.\n",
       "",
       0,
       {{"DELETE", kBase + "/i-1", ""}}},
      {"ActionSendsItsWord",
       {"instance-soft-reboot", "i-1"},
       {{"POST", kBase + "/i-1/action", 200, "{}"}},
       "Performing action soft-reboot for instance i-1" + kAs + "OK\nAction soft-reboot complete for instance i-1.\n",
       "",
       0,
       {{"POST", kBase + "/i-1/action", R"({"action":"soft-reboot"})"}}},
      {"UpdateChecksItsFlagsBeforeAnything",
       {"instance-update", "i-1"},
       {},
       Failed("Please pass at least one parameter to update."),
       "",
       1,
       {}},
      {"UpdateShowsTheAnswer",
       {"instance-update", "i-1", "--name", "new", "--memory", "4"},
       {{"PUT", kBase + "/i-1", 202, R"({"serverName": "new", "memory": 4, "statusUrl": "/s"})"}},
       "Updating instance i-1" + kAs +
           Detail({{"Name", "new"}, {"CPU Cores", "0"}, {"Processor Type", ""}, {"Memory", "4"}, {"Status", "/s"}}),
       "",
       0,
       {{"PUT", kBase + "/i-1", R"({"memory":4,"serverName":"new"})"}}},
      {"CaptureWithoutAnAnswerFails",
       {"instance-capture", "i-1", "--destination", "image-catalog", "--name", "c"},
       {{"POST", kBase + "/i-1/capture", 204, ""}},
       "Capturing instance i-1" + kAs +
           Failed("response status code does not match any response statuses defined for this endpoint in the "
                  "swagger spec (status 204): {}"),
       "",
       1,
       {{"POST", kBase + "/i-1/capture",
         R"({"captureDestination":"image-catalog","captureName":"c","captureVolumeIDs":[]})"}}},
      {"ConsoleAsJSON",
       {"instance-get-console", "i-1", "--json"},
       {{"POST", kBase + "/i-1/console", 201, R"({"consoleURL": "https://c"})"}},
       "{\n    \"consoleURL\": \"https://c\"\n}\n",
       "",
       0,
       {{"POST", kBase + "/i-1/console", ""}}},
      // instance-owner: the deployment of the targeted region (xq-west-2), then the server there.
      {"OwnerShowsTheDetailView",
       {"instance-owner", "i-1"},
       {{"GET", kRegistry, 200, kStacks},
        {"GET", kRegistry + "/os-west/servers/i-1", 200,
         R"({"qvmInstanceID": "i-1", "qvmName": "web", "tenantID": "t",)"
         R"( "owner": {"email": "o@example.com", "isKvoer": false, "glintbaseIDs": ["g1", "g2"]}})"}},
       "Getting owner information for instance i-1" + kAs +
           Detail({{"QVM Instance ID", "i-1"},
                   {"QVM Name", "web"},
                   {"Email", "o@example.com"},
                   {"IsKvoer", "false"},
                   {"Glintbase IDs", "g1, g2"}}),
       "",
       0,
       {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {"OwnerShowsDashesForWhatIsAbsentOrEmpty",
       {"instance-owner", "i-1"},
       {{"GET", kRegistry, 200, kStacks}, {"GET", kRegistry + "/os-west/servers/i-1", 200, R"({"qvmName": ""})"}},
       "Getting owner information for instance i-1" + kAs +
           Detail({{"QVM Instance ID", "-"}, {"QVM Name", "-"}, {"Email", "-"}, {"IsKvoer", "-"}, {"Glintbase IDs", "-"}}),
       "",
       0,
       {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {"OwnerAsJSON",
       {"instance-owner", "--json", "i-1"},
       {{"GET", kRegistry, 200, kStacks},
        {"GET", kRegistry + "/os-west/servers/i-1", 200, R"({"qvmInstanceID": "i-1", "owner": {"isKvoer": true}})"}},
       // Members the server left out are written as null, as the record writes them.
       "{\n    \"cloudInstanceID\": null,\n    \"owner\": {\n        \"countryCode\": null,\n"
       "        \"currencyCode\": null,\n        \"email\": null,\n        \"iamID\": null,\n"
       "        \"isKvoer\": true,\n        \"name\": null,\n        \"glintbaseIDs\": null,\n"
       "        \"userID\": null\n    },\n    \"qvmInstanceID\": \"i-1\",\n    \"qvmName\": null,\n"
       "    \"state\": null,\n    \"tenantID\": null\n}\n",
       "",
       0,
       {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-1", ""}}},
      {"OwnerWhenTheRegistryListingFails",
       {"instance-owner", "i-1"},
       {{"GET", kRegistry, 500, R"({"description": "broker down"})"}},
       "Getting owner information for instance i-1" + kAs +
           Failed("failed getting openstacks:  [GET /broker/v1/openstacks][500] "
                  "serviceBrokerOpenstacksGetInternalServerError  &{Code:0 Description:broker down Error: Message:}"),
       "",
       1,
       {{"GET", kRegistry, ""}}},
      {"OwnerInARegionWithoutDeployment",
       {"instance-owner", "i-1"},
       {{"GET", kRegistry, 200, R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}]})"}},
       "Getting owner information for instance i-1" + kAs + Failed("failed finding openstack id for region xq-west-2"),
       "",
       1,
       {{"GET", kRegistry, ""}}},
      {"OwnerOfAnUnknownServer",
       {"instance-owner", "i-9"},
       {{"GET", kRegistry, 200, kStacks}, {"GET", kRegistry + "/os-west/servers/i-9", 404, ""}},
       "Getting owner information for instance i-9" + kAs +
           Failed("[GET /broker/v1/openstacks/{openstack_id}/servers/{qvm_instance_id}][404] "
                  "serviceBrokerOpenstacksServersGetNotFound  &{Code:0 Description: Error: Message:}"),
       "",
       1,
       {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west/servers/i-9", ""}}},
      {"OwnerNeedsOneID", {"instance-owner"}, {}, Failed("Instance ID is required"), "", 1, {}},
  };
}

class InstanceCommandsInProcess : public testing::CommandCases {};

TEST_P(InstanceCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Shapes, InstanceCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::compute
