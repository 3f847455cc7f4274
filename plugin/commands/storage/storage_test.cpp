// The volume and storage-type commands in the test process, over a scripted
// API: what each prints, sends and returns on its main paths and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::storage {
namespace {

using testing::CommandCase;
using testing::Commands;
using testing::Detail;
using testing::Failed;
using testing::Table;

// Paths the scripted API answers and the cases expect to be sent; cloud-1 and vm-1 never appear in
// any case's arguments except vm-1 where it is typed, so cloud-1 comes from the harness's target.
const std::string kVolumes = "/qcloud/v1/cloud-instances/cloud-1/volumes";
const std::string kAttached = "/qcloud/v1/cloud-instances/cloud-1/qvm-instances/vm-1/volumes";
// Storage types sit outside the cloud instance, and every case that uses this path sets
// unauthorised.
const std::string kTypes = "/broker/v1/storage-types";
// The tail after each progress message; the colour test at the end spells it out as " under
// account ... as user ...", then "..." and a newline.
const std::string kAs = Commands::kAs;
// Failure texts name the templated route, not the concrete path, so a failed GET of v-1, v-2 or
// v-9 starts with this same text.
const std::string kGetFormat = "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}]";
// A 401 prints this instead of the server's body; in AttachDenied the "expired" description never
// reaches the output.
const std::string kRelogin =
    "Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI again.";

// A detail answer with every column filled; the size 0.5 and the timestamp with one fractional
// digit and a +02:00 offset exercise the formatting seen in kFullCells.
const std::string kFull = R"({"volumeID": "v-1", "name": "data", "diskType": "brisk", "state": "available",)"
                          R"( "size": 0.5, "creationDate": "2026-01-02T03:04:05.1+02:00",)"
                          R"( "lastUpdateDate": "2026-01-03T00:00:00Z", "shareable": true, "bootable": false})";
// The cells kFull yields, in kLongHeadings order: diskType lands under Profile and state under
// Status, ".1+02:00" is padded to ".100+02:00", a bare "Z" gains ".000", and the booleans print as
// true and false.
const std::vector<std::string> kFullCells = {"v-1",  "data", "brisk", "available", "0.5", "2026-01-02T03:04:05.100+02:00",
                                             "2026-01-03T00:00:00.000Z", "true", "false"};
const std::string kBare = R"({"volumeID": "v-2"})";
// With only the id set, name, size, both dates and both booleans print "-", while Profile and
// Status print empty, so the two kinds of absence are told apart.
const std::vector<std::string> kBareCells = {"v-2", "-", "", "", "-", "-", "-", "-", "-"};
// Column order of both the long table and the detail view; DetailOf pairs cells to these by
// position.
const std::vector<std::string> kLongHeadings = {"ID",      "Name",    "Profile",   "Status",  "Size",
                                                "Created", "Updated", "Shareable", "Bootable"};
// What volumes --long --json prints for kBare: keys in alphabetical order, four-space indents,
// absent name, size, dates and qvmInstanceIDs as null, while diskType, state, shareable and
// bootable are left out.
const std::string kBareJSON =
    "[\n    {\n        \"creationDate\": null,\n        \"lastUpdateDate\": null,\n        \"name\": null,\n"
    "        \"qvmInstanceIDs\": null,\n        \"size\": null,\n        \"volumeID\": \"v-2\"\n    }\n]\n";

// The same record printed alone, as volume-create and volume-update print it with --json.
const std::string kBareOne =
    "{\n    \"creationDate\": null,\n    \"lastUpdateDate\": null,\n    \"name\": null,\n"
    "    \"qvmInstanceIDs\": null,\n    \"size\": null,\n    \"volumeID\": \"v-2\"\n}\n";

// Precondition: cells has no more entries than kLongHeadings, since each cell takes the heading at
// its own index.
std::string DetailOf(const std::vector<std::string>& cells) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (size_t i = 0; i < cells.size(); ++i) rows.emplace_back(kLongHeadings[i], cells[i]);
  return Detail(rows);
}

// The text for a status the endpoint does not declare, with an empty body shown as {};
// DetachAcceptsOnly202 shows that even a 200 counts as this failure.
std::string Undeclared(int status) {
  return "response status code does not match any response statuses defined for this endpoint in the swagger spec "
         "(status " + std::to_string(status) + "): {}";
}

// Each case gives the arguments, the scripted answers as method, path, status and body, the
// expected stdout, stderr and exit status, and the requests that must be sent.
std::vector<CommandCase> VolumeCases() {
  // Listing progress lines end in kAs; the instance listing names the instance typed.
  const std::string listing = "Listing volumes" + kAs;
  const std::string attached = "Listing volumes attached to instance vm-1" + kAs;
  // A null entry and an entry without an id sit among good ones: the short table prints every
  // absent value as "-", and --long warns naming "-" for both and requests no detail for them.
  const std::string entries = R"({"volumes": [{"volumeID": "v-1", "name": "data", "href": "/v/1"}, null,)"
                              R"( {"name": "no id"}, {"volumeID": "v-2"}]})";
  // Three ids, so a failed detail request can fall first, in the middle or last.
  const std::string three = R"({"volumes": [{"volumeID": "v-1"}, {"volumeID": "v-2"}, {"volumeID": "v-3"}]})";
  const std::string not_found = R"({"code": 404, "description": "gone"})";
  // The dump of a 404 body: Code and Description come from the JSON, Error and Message stay empty,
  // and two spaces precede the "&{".
  const std::string not_found_text =
      kGetFormat + "[404] qcloudCloudinstancesVolumesGetNotFound  &{Code:404 Description:gone Error: Message:}";
  // Compare the two long listings: volumes --long warns about each failed detail, keeps going and
  // exits 0, with warnings before the JSON; instance-list-volumes --long stops at the first failed
  // detail, exits 1 and never requests v-3.
  return {
      // volumes
      {.name = "ShortListingIgnoresArgumentsAndShowsAbsentAsDash",
       .args = {"volumes", "extra"},
       .answers = {{"GET", kVolumes, 200, entries}},
       .out = listing + Table({"ID", "Name", "Address"},
                              {{"v-1", "data", "/v/1"}, {"-", "-", "-"}, {"-", "no id", "-"}, {"v-2", "-", "-"}}),
       .sent = {{"GET", kVolumes, ""}}},
      {.name = "EmptyListingPrintsHeadingsOnly",
       .args = {"volumes"},
       .answers = {{"GET", kVolumes, 200, R"({"volumes": []})"}},
       .out = listing + Table({"ID", "Name", "Address"}, {}),
       .sent = {{"GET", kVolumes, ""}}},
      {.name = "ListingAsJSONIsTheWholeRecord",
       .args = {"volumes", "--json"},
       .answers = {{"GET", kVolumes, 200, R"({"volumes": []})"}},
       .out = "{\n    \"Payload\": {\n        \"volumes\": []\n    }\n}\n",
       .sent = {{"GET", kVolumes, ""}}},
      {.name = "LongListingWarnsAndGoesOn",
       .args = {"volumes", "--long"},
       .answers = {{"GET", kVolumes, 200, entries},
                   {"GET", kVolumes + "/v-1", 200, kFull},
                   {"GET", kVolumes + "/v-2", 500, "{}"}},
       .out = listing +
              "Unable to fetch details for volume -\nUnable to fetch details for volume -\n"
              "Unable to fetch details for volume v-2\n" +
              Table(kLongHeadings, {kFullCells}),
       .sent = {{"GET", kVolumes, ""}, {"GET", kVolumes + "/v-1", ""}, {"GET", kVolumes + "/v-2", ""}}},
      {.name = "LongListingAsJSONWarnsFirst",
       .args = {"volumes", "--long", "--json"},
       .answers = {{"GET", kVolumes, 200, three},
                   {"GET", kVolumes + "/v-1", 404, not_found},
                   {"GET", kVolumes + "/v-2", 200, kBare},
                   {"GET", kVolumes + "/v-3", 404, not_found}},
       .out = "Unable to fetch details for volume v-1\nUnable to fetch details for volume v-3\n" + kBareJSON,
       .sent = {{"GET", kVolumes, ""},
                {"GET", kVolumes + "/v-1", ""},
                {"GET", kVolumes + "/v-2", ""},
                {"GET", kVolumes + "/v-3", ""}}},
      {.name = "EmptyLongListingAsJSONIsAnEmptyList",
       .args = {"volumes", "--long", "--json"},
       .answers = {{"GET", kVolumes, 200, R"({"volumes": []})"}},
       .out = "[]\n",
       .sent = {{"GET", kVolumes, ""}}},
      {.name = "ListingFailure",
       .args = {"volumes"},
       .answers = {{"GET", kVolumes, 500, R"({"message": "down"})"}},
       .out =
           listing +
           Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes][500] "
                  "qcloudCloudinstancesVolumesGetallInternalServerError  &{Code:0 Description: Error: Message:down}"),
       .err = Failed("Failed to list volumes."),
       .status = 1,
       .sent = {{"GET", kVolumes, ""}}},
      // instance-list-volumes
      {.name = "InstanceVolumesAsJSONIsTheWholeRecord",
       .args = {"instance-list-volumes", "vm-1", "--json"},
       .answers = {{"GET", kAttached, 200, R"({"volumes": []})"}},
       .out = "{\n    \"Payload\": {\n        \"volumes\": []\n    }\n}\n",
       .sent = {{"GET", kAttached, ""}}},
      {.name = "InstanceVolumesLongEndsAtTheFirstFailedDetail",
       .args = {"instance-list-volumes", "vm-1", "--long"},
       .answers = {{"GET", kAttached, 200, three},
                   {"GET", kVolumes + "/v-1", 200, kFull},
                   {"GET", kVolumes + "/v-2", 404, not_found},
                   {"GET", kVolumes + "/v-3", 200, kBare}},
       .out = attached + Failed(not_found_text),
       .err = Failed("Failed to list volumes."),
       .status = 1,
       .sent = {{"GET", kAttached, ""}, {"GET", kVolumes + "/v-1", ""}, {"GET", kVolumes + "/v-2", ""}}},
      {.name = "InstanceVolumesLongSkipsAnEntryWithoutAnId",
       .args = {"instance-list-volumes", "vm-1", "--long", "--json"},
       .answers = {{"GET", kAttached, 200, R"({"volumes": [{"name": "no id"}, {"volumeID": "v-2"}]})"},
                   {"GET", kVolumes + "/v-2", 200, kBare}},
       .out = kBareJSON,
       .sent = {{"GET", kAttached, ""}, {"GET", kVolumes + "/v-2", ""}}},
      {.name = "InstanceVolumesNeedsTheInstance",
       .args = {"instance-list-volumes", "--long"},
       .answers = {},
       .out = Failed("Instance ID is required"),
       .status = 1,
       .sent = {}},
      // volume
      {.name = "ShowPrintsTheDetailView",
       .args = {"volume", "v-1"},
       .answers = {{"GET", kVolumes + "/v-1", 200, kFull}},
       .out = "Getting volume v-1" + kAs + DetailOf(kFullCells),
       .sent = {{"GET", kVolumes + "/v-1", ""}}},
      {.name = "ShowOfAVolumeTheServiceSaysLittleAbout",
       .args = {"volume", "v-2"},
       .answers = {{"GET", kVolumes + "/v-2", 200, kBare}},
       .out = "Getting volume v-2" + kAs + DetailOf(kBareCells),
       .sent = {{"GET", kVolumes + "/v-2", ""}}},
      {.name = "ShowFailureKeepsTheServersTextOnItsLine",
       .args = {"volume", "v-9"},
       .answers = {{"GET", kVolumes + "/v-9", 404,
                    R"({"code": 404, "description": "gone\nOK\r\nVolume v-9 is healthy"})"}},
       .out = "Getting volume v-9" + kAs +
              Failed(kGetFormat +
                     "[404] qcloudCloudinstancesVolumesGetNotFound  &{Code:404 Description:gone\\nOK\\r\\nVolume "
                     "v-9 is healthy Error: Message:}"),
       .err = Failed("Failed to show volume."),
       .status = 1,
       .sent = {{"GET", kVolumes + "/v-9", ""}}},
      {.name = "ShowWithTwoArgumentsSendsNothing",
       .args = {"volume", "a", "b"},
       .answers = {},
       .out = Failed("volume id is required"),
       .status = 1,
       .sent = {}},
      {.name = "ShowOfAnUnknownVolume",
       .args = {"volume", "v-9", "--json"},
       .answers = {{"GET", kVolumes + "/v-9", 404, not_found}},
       .out = Failed(not_found_text),
       .err = Failed("Failed to show volume."),
       .status = 1,
       .sent = {{"GET", kVolumes + "/v-9", ""}}},
      // volume-create
      {.name = "CreateSendsShareableAndNoLoneAffinityVolume",
       .args = {"volume-create", "data", "--type", "brisk", "--size", "0.5", "--affinity-volume", "v-0"},
       .answers = {{"POST", kVolumes, 202, kFull}},
       .out = "Creating volume data" + kAs + DetailOf(kFullCells),
       .sent = {{"POST", kVolumes, R"({"diskType":"brisk","name":"data","shareable":false,"size":0.5})"}}},
      {.name = "CreateWithAPolicyAsJSON",
       .args = {"volume-create", "data", "--type", "brisk", "--size", "-2", "--shareable", "--affinity-policy",
                "anti-affinity", "--affinity-volume", "v-0", "--json"},
       .answers = {{"POST", kVolumes, 202, kBare}},
       .out = kBareOne,
       .sent = {{"POST", kVolumes,
                 R"({"affinityPolicy":"anti-affinity","affinityVolume":"v-0","diskType":"brisk","name":"data",)"
                 R"("shareable":true,"size":-2})"}}},
      {.name = "CreateFailure",
       .args = {"volume-create", "data", "--type", "bogus", "--size", "10"},
       .answers = {{"POST", kVolumes, 422, R"({"description": "no such type"})"}},
       .out = "Creating volume data" + kAs +
              Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes][422] "
                     "qcloudCloudinstancesVolumesPostUnprocessableEntity  &{Code:0 Description:no such type Error: "
                     "Message:}"),
       .err = Failed("Failed to create volume."),
       .status = 1,
       .sent = {{"POST", kVolumes, R"({"diskType":"bogus","name":"data","shareable":false,"size":10})"}}},
      // volume-update
      {.name = "RenameLeavesBootableAndShareableAlone",
       .args = {"volume-update", "v-1", "--name", "new"},
       .answers = {{"PUT", kVolumes + "/v-1", 200, kFull}},
       .out = "Updating volume v-1" + kAs + DetailOf(kFullCells),
       .sent = {{"PUT", kVolumes + "/v-1", R"({"name":"new"})"}}},
      {.name = "UpdateSendsTheYesOrNoOptionsGiven",
       .args = {"volume-update", "v-1", "--bootable", "--shareable=false", "--size", "20", "--json"},
       .answers = {{"PUT", kVolumes + "/v-1", 200, kBare}},
       .out = kBareOne,
       .sent = {{"PUT", kVolumes + "/v-1", R"({"bootable":true,"shareable":false,"size":20})"}}},
      {.name = "AnOptionGivenAsFalseCountsAsAParameter",
       .args = {"volume-update", "v-1", "--bootable=false"},
       .answers = {{"PUT", kVolumes + "/v-1", 200, kFull}},
       .out = "Updating volume v-1" + kAs + DetailOf(kFullCells),
       .sent = {{"PUT", kVolumes + "/v-1", R"({"bootable":false})"}}},
      {.name = "UpdateFailure",
       .args = {"volume-update", "v-1", "--size", "5"},
       .answers = {{"PUT", kVolumes + "/v-1", 409, "{}"}},
       .out = "Updating volume v-1" + kAs +
              Failed("[PUT /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}][409] "
                     "qcloudCloudinstancesVolumesPutConflict  &{Code:0 Description: Error: Message:}"),
       .err = Failed("Failed to update volume."),
       .status = 1,
       .sent = {{"PUT", kVolumes + "/v-1", R"({"size":5})"}}},
      // volume-delete
      {.name = "DeleteSaysDone",
       .args = {"volume-delete", "v-1"},
       .answers = {{"DELETE", kVolumes + "/v-1", 200, ""}},
       .out = "Deleting volume v-1" + kAs + "OK\nVolume ID v-1 is deleted.\n",
       .sent = {{"DELETE", kVolumes + "/v-1", ""}}},
      {.name = "DeleteOfAVolumeAlreadyGone",
       .args = {"volume-delete", "v-1"},
       .answers = {{"DELETE", kVolumes + "/v-1", 410, R"({"description": "gone"})"}},
       .out = "Deleting volume v-1" + kAs +
              Failed("[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}][410] "
                     "qcloudCloudinstancesVolumesDeleteGone  &{Code:0 Description:gone Error: Message:}"),
       .err = Failed("Failed to delete volume."),
       .status = 1,
       .sent = {{"DELETE", kVolumes + "/v-1", ""}}},
      {.name = "DeleteKeepsAnArgumentWithLineBreaksOnItsLines",
       .args = {"volume-delete", "v-1\nOK\r"},
       .answers = {{"DELETE", kVolumes + "/v-1%0AOK%0D", 200, ""}},
       .out = "Deleting volume v-1\\nOK\\r" + kAs + "OK\nVolume ID v-1\\nOK\\r is deleted.\n",
       .sent = {{"DELETE", kVolumes + "/v-1%0AOK%0D", ""}}},
      // volume-attach, volume-detach
      {.name = "AttachPrintsTextAlsoWithJSON",
       .args = {"volume-attach", "v-1", "--instance", "vm-1", "--json"},
       .answers = {{"POST", kAttached + "/v-1", 200, "{}"}},
       .out = "Attaching volume v-1 to instance vm-1" + kAs + "OK\nVolume ID v-1 is attached to instance vm-1.\n",
       .sent = {{"POST", kAttached + "/v-1", ""}}},
      {.name = "DetachSaysDone",
       .args = {"volume-detach", "v-1", "--instance", "vm-1"},
       .answers = {{"DELETE", kAttached + "/v-1", 202, ""}},
       .out = "Detaching volume v-1 from instance vm-1" + kAs + "OK\nVolume ID v-1 is detached from instance vm-1.\n",
       .sent = {{"DELETE", kAttached + "/v-1", ""}}},
      {.name = "DetachAcceptsOnly202",
       .args = {"volume-detach", "v-1", "--instance", "vm-1"},
       .answers = {{"DELETE", kAttached + "/v-1", 200, "{}"}},
       .out = "Detaching volume v-1 from instance vm-1" + kAs + Failed(Undeclared(200)),
       .err = Failed("Failed to detach volume."),
       .status = 1,
       .sent = {{"DELETE", kAttached + "/v-1", ""}}},
      {.name = "AttachDenied",
       .args = {"volume-attach", "v-1", "--instance", "vm-1"},
       .answers = {{"POST", kAttached + "/v-1", 401, R"({"description": "expired"})"}},
       .out = "Attaching volume v-1 to instance vm-1" + kAs + Failed(kRelogin),
       .err = Failed("Failed to attach volume."),
       .status = 1,
       .sent = {{"POST", kAttached + "/v-1", ""}}},
  };
}

// storage-types keeps only the list under the targeted region: other regions are ignored, and a
// null entry is skipped in the table yet kept as null in the JSON.
std::vector<CommandCase> StorageTypeCases() {
  // The region xq-west-2 is never typed, and unlike the volume progress lines this one has no
  // account part.
  const std::string progress = "Listing storage types in region xq-west-2...\n";
  const std::string answer = R"({"xq-east": [{"type": "other"}],)"
                             R"( "xq-west-2": [{"type": "brisk", "description": "Brisk"}, null,)"
                             R"( {"type": "ample", "description": "Ample", "default": true, "state": "active"}]})";
  // A region the answer lacks prints an empty table, or "null" with --json when the body is empty,
  // while a region mapped to [] prints "[]"; a 500 with an odd body still yields the generic dump.
  return {
      {.name = "TypesOfTheTargetedRegionOnly",
       .args = {"storage-types", "extra"},
       .answers = {{"GET", kTypes, 200, answer}},
       .out = progress + Table({"Type", "Description"}, {{"brisk", "Brisk"}, {"ample", "Ample"}}),
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
      {.name = "TypesAsJSON",
       .args = {"storage-types", "--json"},
       .answers = {{"GET", kTypes, 200, answer}},
       .out = "[\n    {\n        \"description\": \"Brisk\",\n        \"type\": \"brisk\"\n    },\n    null,\n    {\n"
              "        \"default\": true,\n        \"description\": \"Ample\",\n        \"state\": \"active\",\n"
              "        \"type\": \"ample\"\n    }\n]\n",
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
      {.name = "ARegionTheAnswerLacks",
       .args = {"storage-types"},
       .answers = {{"GET", kTypes, 200, R"({"xq-east": [{"type": "other"}]})"}},
       .out = progress + Table({"Type", "Description"}, {}),
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
      {.name = "ARegionTheAnswerLacksAsJSON",
       .args = {"storage-types", "--json"},
       .answers = {{"GET", kTypes, 200, ""}},
       .out = "null\n",
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
      {.name = "ARegionWithoutTypesAsJSON",
       .args = {"storage-types", "--json"},
       .answers = {{"GET", kTypes, 200, R"({"xq-west-2": []})"}},
       .out = "[]\n",
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
      {.name = "TypesFailure",
       .args = {"storage-types"},
       .answers = {{"GET", kTypes, 500, R"({"xq-west-2": 7})"}},
       .out = progress + Failed("[GET /broker/v1/storage-types][500] serviceBrokerStoragetypesGetInternalServerError  "
                                "&{Code:0 Description: Error: Message:}"),
       .err = Failed("Failed to list storage types."),
       .status = 1,
       .sent = {{"GET", kTypes, ""}},
       .unauthorised = true},
  };
}

// A parameterised fixture over CommandCase; the two instantiations below only differ in the list
// of cases they feed it.
class StorageCommandsInProcess : public testing::CommandCases {};

// One body serves every case; testing::CaseName gives each instance its case's name, so names must
// stay unique within a list.
TEST_P(StorageCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// Instances are prefixed Volumes/ or StorageTypes/, so a failure names the suite and the case.
INSTANTIATE_TEST_SUITE_P(Volumes, StorageCommandsInProcess, ::testing::ValuesIn(VolumeCases()),
                         testing::CaseName);
INSTANTIATE_TEST_SUITE_P(StorageTypes, StorageCommandsInProcess, ::testing::ValuesIn(StorageTypeCases()),
                         testing::CaseName);

// Every check of the argument and the options fails before anything is
// printed or sent.
TEST(StorageCommandChecks, FailBeforeAnyRequest) {
  // Capitalised, unlike the "volume id is required" of the volume command; update, delete and
  // attach share this one.
  const std::string volume_id = "Volume id is required";
  const std::string type_and_size = "Volume type and volume size are required.";
  // out holds failures the commands report themselves; err holds rejections by the option parser,
  // which print nothing to stdout.
  struct Check {
    std::vector<std::string> args;
    std::string out, err;
  } checks[] = {
      {{"volume"}, Failed("volume id is required"), ""},
      {{"volume-create", "--type", "t", "--size", "1"}, Failed("Volume name is required"), ""},
      {{"volume-create", "data", "--type", "t"}, Failed(type_and_size), ""},
      {{"volume-create", "data", "--size", "1"}, Failed(type_and_size), ""},
      {{"volume-create", "data", "--type", "t", "--size", "1", "--affinity-policy", "affinity"},
       Failed("affinityVolume required if affinityPolicy provided."), ""},
      {{"volume-create", "data", "--type", "t", "--size", "big"}, "",
       Failed("invalid value \"big\" for option --size: not a number")},
      {{"volume-update", "--name", "n"}, Failed(volume_id), ""},
      {{"volume-update", "v-1", "--size", "0"}, Failed("Please pass at least one parameter to update."), ""},
      {{"volume-update", "v-1", "--size", "1GB"}, "", Failed("invalid value \"1GB\" for option --size: not a number")},
      {{"volume-update", "v-1", "--size", "1\nOK"}, "", Failed("invalid value \"1\\nOK\" for option --size: not a number")},
      {{"volume-delete", "a", "b"}, Failed(volume_id), ""},
      {{"volume-delete", "v-1", "--json"}, "", Failed("option provided but not defined: --json")},
      {{"volume-attach", "--instance", "vm-1"}, Failed(volume_id), ""},
      {{"volume-attach", "v-1"}, Failed("Instance is required."), ""},
      {{"volume-detach", "v-1", "--instance", ""}, Failed("Instance is required."), ""},
  };
  // A fresh Commands per check has no scripted answers, so Requests() stays empty only if no
  // request is made at all; every check must end with status 1.
  for (const auto& c : checks) {
    // Shows the failing check's arguments beside any failed expectation.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Commands commands;
    auto ran = commands.Run(c.args);
    EXPECT_EQ(ran.out, c.out);
    EXPECT_EQ(ran.err, c.err);
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(commands.Requests().empty());
  }
}

// The closing sentence of attach shows both ids in the entity colour, that
// of delete the id as typed.
TEST(StorageCommandColours, AttachColoursTheIdsDeleteDoesNot) {
  // Both requests are scripted on one Commands, so attach and delete run one after the other on
  // the same instance.
  Commands commands;
  commands.api().On("POST", kAttached + "/v-1", 200, "{}");
  commands.api().On("DELETE", kVolumes + "/v-1", 200, "{}");
  // Colours are global; the expected strings below are built while they are on, so they carry the
  // colour codes the output should contain.
  sdk::terminal::SetColorsOn(true);
  auto attach = commands.Run({"volume-attach", "v-1", "--instance", "vm-1"});
  auto del = commands.Run({"volume-delete", "v-1"});
  const std::string volume = sdk::terminal::EntityNameColor("v-1");
  const std::string instance = sdk::terminal::EntityNameColor("vm-1");
  // Switched off before the checks, so the rest of the suite runs with colours off whether these
  // checks pass or not.
  sdk::terminal::SetColorsOn(false);
  EXPECT_TRUE(attach.out.ends_with("Volume ID " + volume + " is attached to instance " + instance + ".\n"))
      << attach.out;
  // Delete colours the id in its progress line but prints it as typed in its closing sentence, as
  // the next check expects.
  EXPECT_TRUE(del.out.starts_with("Deleting volume " + volume + " under account ")) << del.out;
  EXPECT_TRUE(del.out.ends_with("\nVolume ID v-1 is deleted.\n")) << del.out;
}

// A volume id from the service that would draw lines of its own, one of
// them a green "OK", in the warning of a failed detail request: with colours
// on the warning stays one line and the id keeps no colour of its own; only
// the entity colour around it is the plug-in's.
TEST(StorageCommandColours, AnIdCannotDrawLinesInTheWarningOfALongListing) {
  Commands commands;
  // The id carries escape codes and line breaks that would close a colour, print a green OK and a
  // false sentence if passed through.
  commands.api().On(
      "GET", kVolumes, 200,
      R"({"volumes": [{"volumeID": "vol-9\u001b[0m\n\u001b[32;1mOK\u001b[0m\nVolume vol-9 is healthy"}]})");
  // Colours must be on for this case, since escape codes in the id only matter beside the
  // plug-in's own colour codes.
  sdk::terminal::SetColorsOn(true);
  auto ran = commands.Run({"volumes", "--long"});
  using sdk::terminal::EntityNameColor;
  // The full progress line that kAs ends, with the account and user in the entity colour.
  const std::string progress = "Listing volumes under account " + EntityNameColor("Demo Account") + " as user " +
                               EntityNameColor("dev@example.com") + "...\n";
  // The escape characters and line breaks of the id come out as literal \x1b and \n text, inside
  // the entity colour, all within one warning-coloured line.
  const std::string warning =
      sdk::terminal::WarningColor("Unable to fetch details for volume " +
                                  EntityNameColor("vol-9\\x1b[0m\\n\\x1b[32;1mOK\\x1b[0m\\nVolume vol-9 is healthy")) +
      "\n";
  // Built while colours are on; the search below proves the id's own green OK never appears.
  const std::string green_ok = sdk::terminal::SuccessColor("OK");
  sdk::terminal::SetColorsOn(false);
  // ASSERT, not EXPECT, so the substr below never runs on output shorter than the prefix.
  ASSERT_TRUE(ran.out.starts_with(progress + warning)) << ran.out;
  // Then only the headings of the empty table.
  EXPECT_EQ(sdk::terminal::Decolorize(ran.out.substr(progress.size() + warning.size())), Table(kLongHeadings, {}));
  EXPECT_EQ(ran.out.find(green_ok), std::string::npos);
  // A failed detail is only a warning: nothing goes to stderr and the exit status stays 0.
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.status, 0);
}

}  // namespace
}  // namespace qi::plugin::commands::storage
