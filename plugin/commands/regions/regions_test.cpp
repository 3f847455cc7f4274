// region-owner in the test process, over a scripted API.
#include "plugin/commands/regions/regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::regions {
namespace {

using testing::Commands;
using testing::Detail;
using testing::Failed;
using testing::Table;
using Case = testing::CommandCase;

// The deployment listing. Each case reads it first and, if the run's region has a deployment, then
// reads kRegistry + "/" + that deployment's id.
const std::string kRegistry = "/broker/v1/openstacks";
// The progress line the cases expect. It ties the run's region to xq-west-2, so os-west is the
// deployment that every successful lookup picks.
const std::string kProgress =
    "Getting owner information for qvm instances on region xq-west-2" + std::string(Commands::kAs);
// The owner table printed under each host's Hostname row. An empty glintbaseIDs list shows "-". A
// host without a name or instances, and even a null entry, still gets its "-" Hostname row and
// these headings over no rows.
const std::vector<std::string> kOwnerHeadings = {"ID", "Name", "Email", "IsKvoer", "Glintbase IDs"};
// Two deployments, with the matching one second, so the lookup has to choose by region rather than
// take the first entry.
const std::string kStacks =
    R"({"openStacks": [{"id": "os-east", "region": "xq-east-1"}, {"id": "os-west", "region": "xq-west-2"}]})";

// Every failure prints on standard output after the progress line, with status 1 and nothing on
// standard error. A failed listing carries the region prefix before the API error. A listing
// without the region gives the bare message. A 404 for the deployment gives the API error alone.
// The extra argument in the first case does not stop the command.
std::vector<Case> Cases() {
  return {
      {.name = "EveryHostWithItsOwners",
       .args = {"region-owner", "ignored"},
       .answers =
           {{"GET", kRegistry, 200, kStacks},
            {"GET", kRegistry + "/os-west", 200,
             R"({"region": "xq-west-2", "hosts": [{"hostname": "h1", "qvmInstances": [{"qvmInstanceID": "i-1",)"
             R"( "qvmName": "web", "owner": {"email": "o@example.com", "isKvoer": false, "glintbaseIDs": []}}]},)"
             R"( {"qvmInstances": []}, null]})"}},
       .out = kProgress + Detail({{"Hostname", "h1"}}) +
              Table(kOwnerHeadings, {{"i-1", "web", "o@example.com", "false", "-"}}) +
              Detail({{"Hostname", "-"}}) + Table(kOwnerHeadings, {}) +
              Detail({{"Hostname", "-"}}) + Table(kOwnerHeadings, {}),
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west", ""}}},
      {.name = "NoHostsNothingAfterTheProgressLine",
       .args = {"region-owner"},
       .answers = {{"GET", kRegistry, 200, kStacks},
                   {"GET", kRegistry + "/os-west", 200, R"({"region": "xq-west-2"})"}},
       .out = kProgress,
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west", ""}}},
      {.name = "AsJSONOnlyTheDeployment",
       .args = {"region-owner", "--json"},
       .answers = {{"GET", kRegistry, 200, kStacks},
                   {"GET", kRegistry + "/os-west", 200, R"({"region": "xq-west-2", "hosts": [{"hostname": "h1"}]})"}},
       .out = "{\n    \"hosts\": [\n        {\n            \"cores\": null,\n            \"hostname\": \"h1\",\n"
              "            \"ipAddress\": null,\n            \"memory\": null,\n            \"qvmInstances\": null\n"
              "        }\n    ],\n    \"region\": \"xq-west-2\"\n}\n",
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west", ""}}},
      {.name = "FailedListingNamesTheRegion",
       .args = {"region-owner"},
       .answers = {{"GET", kRegistry, 500, R"({"message": "down"})"}},
       .out = kProgress +
              Failed("failed finding openstack id for region xq-west-2: [GET /broker/v1/openstacks][500] "
                     "serviceBrokerOpenstacksGetInternalServerError  &{Code:0 Description: Error: Message:down}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "RegionWithoutDeployment",
       .args = {"region-owner"},
       .answers = {{"GET", kRegistry, 200, R"({"openStacks": []})"}},
       .out = kProgress + Failed("failed finding openstack id for region xq-west-2"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}}},
      {.name = "UnknownDeployment",
       .args = {"region-owner"},
       .answers = {{"GET", kRegistry, 200, kStacks}, {"GET", kRegistry + "/os-west", 404, ""}},
       .out = kProgress +
              Failed("[GET /broker/v1/openstacks/{openstack_id}][404] serviceBrokerOpenstacksOpenstackGetNotFound  "
                     "&{Code:0 Description: Error: Message:}"),
       .status = 1,
       .sent = {{"GET", kRegistry, ""}, {"GET", kRegistry + "/os-west", ""}}},
  };
}

// The fixture takes each Case as its parameter.
class RegionOwnerInProcess : public testing::CommandCases {};

// The same body runs for every case, checked through testing::Check.
TEST_P(RegionOwnerInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// One test is made for each entry of Cases(), named by testing::CaseName.
INSTANTIATE_TEST_SUITE_P(Table, RegionOwnerInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::regions
