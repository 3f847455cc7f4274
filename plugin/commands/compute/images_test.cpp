// The image commands in the test process, over a scripted API: what each
// prints, sends and returns on its main paths and failures.
#include "plugin/commands/compute/images.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"
#include "sdk/terminal/color.h"

namespace qi::plugin::commands::compute {
namespace {

using testing::CaseName;
using testing::Check;
using testing::Commands;
using Case = testing::CommandCase;
using testing::Detail;
using testing::Failed;
using testing::Table;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The path used by every request about the account's images. Failure texts show its template form,
// with {cloud_instance_id}.
const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/images";
// The catalogue root used by image-list-catalog; detail fetches append "/ID" to it.
const std::string kCatalogue = "/qcloud/v1/images";
// kAs is the harness's " under account … as user …\n" tail, which ends every progress line shown
// here.
const std::string kAs = Commands::kAs;
// Both listings share one progress template, so one expected line serves both.
const std::string kListed = "Listing images" + kAs;
// The client's error for a status the operation does not declare. Cases append " (status N): {}"
// to it: 200 for export, 404 for delete.
const std::string kUndeclared =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec";

// Headings of the short listing: ID, Name, Address (the href).
const std::vector<std::string> kShort = {"ID", "Name", "Address"};
// Headings of the --long table, which is ImageColumns(false), so Size is absent.
const std::vector<std::string> kLong = {"Image", "Name", "Arch", "Container Format", "Disk Format", "Hypervisor",
                                        "Type", "OS", "Created", "Last Updated", "Description"};

// A listing with an entry of every shape: full, null, id only, no id.
const std::string kListing = R"({"images": [{"imageID": "i-1", "name": "rado", "href": "/i/1"}, null,)"
                             R"( {"imageID": "i-2"}, {"name": "no id"}]})";
// Three entries with IDs, so each --long case makes exactly three detail fetches in listing order.
const std::string kThree = R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}, {"imageID": "i-3"}]})";
// Every field is set. Size 1536 shows as "1.54E+03", fraction .5 with offset +02:00 shows as
// ".500+02:00", and endianness has no column, so it never appears.
const std::string kFull =
    R"({"imageID": "i-1", "name": "rado", "size": 1536, "creationDate": "2026-01-02T03:04:05.5+02:00",)"
    R"( "lastUpdateDate": "2026-01-03T00:00:00Z", "description": "stock image", "specifications": {)"
    R"("architecture": "orvek", "containerFormat": "bare", "diskFormat": "raw", "endianness": "big",)"
    R"( "hypervisorType": "zelt", "imageType": "stock", "operatingSystem": "rado"}})";
// Everything optional absent; the dates read from empty texts.
const std::string kBare = R"({"imageID": "i-3", "specifications": null})";
// Specifications are present but hold only an empty architecture, and the creation date is an
// empty text.
const std::string kEpoch = R"({"imageID": "i-4", "creationDate": "", "specifications": {"architecture": ""}})";

// kFull as a --long table row: eleven cells, with no Size.
const std::vector<std::string> kFullRow = {"i-1",  "rado", "orvek", "bare", "raw", "zelt", "stock", "rado",
                                           "2026-01-02T03:04:05.500+02:00", "2026-01-03T00:00:00.000Z", "stock image"};
// Absent fields print "-", except Description, which is not passed through Text and prints "".
const std::vector<std::string> kBareRow = {"i-3", "-", "-", "-", "-", "-", "-", "-", "-", "-", ""};

// The detail view of kFull, in ImageColumns(true) order, with Size "1.54E+03" between OS and
// Created.
Rows FullRows() {
  return {{"Image", "i-1"},        {"Name", "rado"},           {"Arch", "orvek"},
          {"Container Format", "bare"}, {"Disk Format", "raw"}, {"Hypervisor", "zelt"},
          {"Type", "stock"},       {"OS", "rado"},             {"Size", "1.54E+03"},
          {"Created", "2026-01-02T03:04:05.500+02:00"},        {"Last Updated", "2026-01-03T00:00:00.000Z"},
          {"Description", "stock image"}};
}

// The ID is a parameter because the view shows the ID from the answer, not the argument. A show of
// "a b/.." answered with kBare prints i-3.
Rows BareRows(const std::string& id) {
  return {{"Image", id},        {"Name", "-"}, {"Arch", "-"}, {"Container Format", "-"},
          {"Disk Format", "-"}, {"Hypervisor", "-"}, {"Type", "-"}, {"OS", "-"},
          {"Size", "-"},        {"Created", "-"}, {"Last Updated", "-"}, {"Description", ""}};
}

// Rebuilds the client's error text for a declared non-success status: the method and path
// template, the status, the response record name, two spaces, then the payload dump.
std::string Declared(const std::string& request, int status, const std::string& record, const std::string& payload) {
  // Example: Declared(one, 404, "…GetNotFound", "&{Code:404 …}") gives "[GET …/{image_id}][404]
  // …GetNotFound  &{Code:404 …}".
  return "[" + request + "][" + std::to_string(status) + "] " + record + "  " + payload;
}

// Listing cases. A short table keeps a null entry as a row of "-" and an entry without an ID as a
// row with "-" in place of the ID. With --long, only entries that have an ID are fetched. Each
// failed fetch (400, 404 or 500) prints a warning and drops its row, while the others still print.
// Under --json no progress line is printed, but warnings still are, and an all-failed --long
// listing prints "[]".
std::vector<Case> ListingCases() {
  // The warning ends with the entry's ID, or "-" for a null entry or one without an ID; such
  // entries are never requested. A listing failure prints only the declared error on standard
  // output with status 1, because listings set no failure text.
  const std::string warn = "Unable to fetch details for image ";
  return {
      {.name = "ShortListingKeepsNullAndIdlessEntries",
       .args = {"images"},
       .answers = {{"GET", kBase, 200, kListing}},
       .out =
           kListed + Table(kShort, {{"i-1", "rado", "/i/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "EmptyListingPrintsTheHeadingsOnly",
       .args = {"images"},
       .answers = {{"GET", kBase, 200, R"({"images": []})"}},
       .out = kListed + Table(kShort, {}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "ShortListingAsJSONIsTheWholeRecord",
       .args = {"images", "--json"},
       .answers = {{"GET", kBase, 200, R"({"images": [{"imageID": "i-1"}]})"}},
       .out = "{\n    \"Payload\": {\n        \"images\": [\n            {\n                \"creationDate\": null,\n"
              "                \"description\": null,\n                \"href\": null,\n"
              "                \"imageID\": \"i-1\",\n"
              "                \"lastUpdateDate\": null,\n                \"name\": null,\n"
              "                \"specifications\": null,\n                \"state\": null,\n"
              "                \"storageType\": null\n            }\n        ]\n    }\n}\n",
       .sent = {{"GET", kBase, ""}}},
      {.name = "LongListingSkipsTheImageThatCannotBeFetched",
       .args = {"images", "--long"},
       .answers = {{"GET", kBase, 200, kThree},
                   {"GET", kBase + "/i-1", 200, kFull},
                   {"GET", kBase + "/i-2", 404, R"({"description": "gone"})"},
                   {"GET", kBase + "/i-3", 200, kBare}},
       .out = kListed + warn + "i-2\n" + Table(kLong, {kFullRow, kBareRow}),
       .sent =
           {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}, {"GET", kBase + "/i-3", ""}}},
      {.name = "LongListingWarnsOfEntriesWithoutAnId",
       .args = {"images", "--long"},
       .answers = {{"GET", kBase, 200, kListing},
                   {"GET", kBase + "/i-1", 200, kFull},
                   {"GET", kBase + "/i-2", 500, ""}},
       .out = kListed + warn + "-\n" + warn + "i-2\n" + warn + "-\n" + Table(kLong, {kFullRow}),
       .sent = {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {.name = "EmptyLongListing",
       .args = {"images", "--long"},
       .answers = {{"GET", kBase, 200, R"({"images": []})"}},
       .out = kListed + Table(kLong, {}),
       .sent = {{"GET", kBase, ""}}},
      {.name = "LongListingAsJSONWhenEveryFetchFails",
       .args = {"images", "--long", "--json"},
       .answers = {{"GET", kBase, 200, R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}]})"},
                   {"GET", kBase + "/i-1", 500, ""},
                   {"GET", kBase + "/i-2", 400, ""}},
       .out = warn + "i-1\n" + warn + "i-2\n[]\n",
       .sent = {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {.name = "LongListingAsJSONIsAnArrayOfImages",
       .args = {"images", "--json", "--long"},
       .answers = {{"GET", kBase, 200, R"({"images": [{"imageID": "i-3"}]})"}, {"GET", kBase + "/i-3", 200, kBare}},
       .out = "[\n    {\n        \"creationDate\": null,\n        \"imageID\": \"i-3\",\n"
              "        \"lastUpdateDate\": null,\n"
              "        \"name\": null,\n        \"servers\": null,\n        \"size\": null,\n"
              "        \"storageType\": null,\n        \"volumes\": null\n    }\n]\n",
       .sent = {{"GET", kBase, ""}, {"GET", kBase + "/i-3", ""}}},
      {.name = "ListingFailure",
       .args = {"images"},
       .answers = {{"GET", kBase, 404, R"({"code": 404, "description": "no cloud instance"})"}},
       .out = kListed + Failed(Declared("GET /qcloud/v1/cloud-instances/{cloud_instance_id}/images", 404,
                                        "qcloudCloudinstancesImagesGetallNotFound",
                                        "&{Code:404 Description:no cloud instance Error: Message:}")),
       .status = 1,
       .sent = {{"GET", kBase, ""}}},
      {.name = "CatalogueListing",
       .args = {"image-list-catalog"},
       .answers = {{"GET", kCatalogue, 200, kListing}},
       .out =
           kListed + Table(kShort, {{"i-1", "rado", "/i/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       .sent = {{"GET", kCatalogue, ""}}},
      {.name = "CatalogueListingAsJSONIsTheWholeRecord",
       .args = {"image-list-catalog", "--json"},
       .answers = {{"GET", kCatalogue, 200, R"({"images": []})"}},
       .out = "{\n    \"Payload\": {\n        \"images\": []\n    }\n}\n",
       .sent = {{"GET", kCatalogue, ""}}},
      {.name = "CatalogueLongListing",
       .args = {"image-list-catalog", "--long"},
       .answers = {{"GET", kCatalogue, 200, kThree},
                   {"GET", kCatalogue + "/i-1", 200, kFull},
                   {"GET", kCatalogue + "/i-2", 404, ""},
                   {"GET", kCatalogue + "/i-3", 200, kBare}},
       .out = kListed + warn + "i-2\n" + Table(kLong, {kFullRow, kBareRow}),
       .sent = {{"GET", kCatalogue, ""},
                {"GET", kCatalogue + "/i-1", ""},
                {"GET", kCatalogue + "/i-2", ""},
                {"GET", kCatalogue + "/i-3", ""}}},
      {.name = "CatalogueLongListingAsJSON",
       .args = {"image-list-catalog", "--long", "--json"},
       .answers = {{"GET", kCatalogue, 200, R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}]})"},
                   {"GET", kCatalogue + "/i-1", 500, ""},
                   {"GET", kCatalogue + "/i-2", 200, R"({"imageID": "i-2", "size": 0.5})"}},
       .out = warn + "i-1\n" +
              "[\n    {\n        \"creationDate\": null,\n        \"imageID\": \"i-2\",\n"
              "        \"lastUpdateDate\": null,\n        \"name\": null,\n        \"servers\": null,\n"
              "        \"size\": 0.5,\n        \"storageType\": null,\n        \"volumes\": null\n    }\n]\n",
       .sent = {{"GET", kCatalogue, ""}, {"GET", kCatalogue + "/i-1", ""}, {"GET", kCatalogue + "/i-2", ""}}},
  };
}

// Cases for show, create, import, export and delete: the expected output, standard-error text,
// exit status and the exact requests sent.
std::vector<Case> ShowAndChangeCases() {
  // Path templates of the four operations, as they appear inside Declared failure texts.
  const std::string one = "GET /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}";
  const std::string post = "POST /qcloud/v1/cloud-instances/{cloud_instance_id}/images";
  const std::string exported = "POST /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}/export";
  const std::string deleted = "DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}";
  // image-create sends the argument as imageID, together with the fixed root-project source.
  const std::string copy_body = R"({"imageID":"cat-1","source":"root-project"})";
  // With no --image-path the path is empty, which leaves two spaces between "from" and "into".
  const std::string imported = "Importing image from  into account Demo Account as user dev@example.com...\n";
  // Import's 201 text; a 200 answer prints "Image … already exists." instead.
  const std::string started = "Import of image my-img started successfully. View the image details to check status.\n";
  // kEpoch's detail view, derived from the bare one by changing the cells that differ.
  Rows epoch = BareRows("i-4");
  epoch[2].second = "";  // an empty architecture is shown as received
  // Indices 3 to 7 are Container Format, Disk Format, Hypervisor, Type and OS. Specifications are
  // present, so their absent members print "" instead of "-".
  for (int k : {3, 4, 5, 6, 7}) epoch[k].second = "";
  // Index 9 is Created; the empty creation date reads as the Unix epoch, while the absent last
  // update still prints "-".
  epoch[9].second = "1970-01-01T00:00:00.000Z";
  // Show escapes its argument into one path segment, so "a b/.." is sent as "a%20b%2F..". A 401
  // answer gives the log-in-again message with status 1, even under --json. Import sends its flags
  // unchecked: "windows" goes out even though the service lists other types. Export sends empty
  // accessKey and bucketName but omits region and secretKey when unset. Delete treats 410 as
  // declared and 404 as undeclared.
  return {
      {.name = "ShowPrintsTheDetailView",
       .args = {"image", "i-1"},
       .answers = {{"GET", kBase + "/i-1", 200, kFull}},
       .out = "Getting image i-1" + kAs + Detail(FullRows()),
       .sent = {{"GET", kBase + "/i-1", ""}}},
      {.name = "ShowOfAnImageThatSaysNothing",
       .args = {"image", "i-3"},
       .answers = {{"GET", kBase + "/i-3", 200, kBare}},
       .out = "Getting image i-3" + kAs + Detail(BareRows("i-3")),
       .sent = {{"GET", kBase + "/i-3", ""}}},
      {.name = "ShowOfEmptyTexts",
       .args = {"image", "i-4"},
       .answers = {{"GET", kBase + "/i-4", 200, kEpoch}},
       .out = "Getting image i-4" + kAs + Detail(epoch),
       .sent = {{"GET", kBase + "/i-4", ""}}},
      {.name = "ShowNamesTheImageInOneSegment",
       .args = {"image", "a b/.."},
       .answers = {{"GET", kBase + "/a%20b%2F..", 200, kBare}},
       .out = "Getting image a b/.." + kAs + Detail(BareRows("i-3")),
       .sent = {{"GET", kBase + "/a%20b%2F..", ""}}},
      {.name = "ShowAsJSONIsTheImage",
       .args = {"image", "i-3", "--json"},
       .answers = {{"GET", kBase + "/i-3", 200, R"({"imageID": "i-3"})"}},
       .out = "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
              "    \"name\": null,\n    \"servers\": null,\n    \"size\": null,\n    \"storageType\": null,\n"
              "    \"volumes\": null\n}\n",
       .sent = {{"GET", kBase + "/i-3", ""}}},
      {.name = "ShowOfAnUnknownImage",
       .args = {"image", "i-9"},
       .answers = {{"GET", kBase + "/i-9", 404, R"({"code": 404, "error": "none"})"}},
       .out = "Getting image i-9" + kAs +
              Failed(Declared(one, 404, "qcloudCloudinstancesImagesGetNotFound",
                              "&{Code:404 Description: Error:none Message:}")),
       .status = 1,
       .sent = {{"GET", kBase + "/i-9", ""}}},
      {.name = "ShowAsksForLogInAgainOn401",
       .args = {"image", "i-1", "--json"},
       .answers = {{"GET", kBase + "/i-1", 401, ""}},
       .out =
           Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
                  "again."),
       .status = 1,
       .sent = {{"GET", kBase + "/i-1", ""}}},

      {.name = "CreateSaysCreated",
       .args = {"image-create", "cat-1"},
       .answers = {{"POST", kBase, 201, kFull}},
       .out = "Creating new image from cat-1" + kAs + "Image created from cat-1.\n" + Detail(FullRows()),
       .sent = {{"POST", kBase, copy_body}}},
      {.name = "CreateSaysItExists",
       .args = {"image-create", "cat-1"},
       .answers = {{"POST", kBase, 200, kBare}},
       .out =
           "Creating new image from cat-1" + kAs + "Image from image cat-1 already exists.\n" + Detail(BareRows("i-3")),
       .sent = {{"POST", kBase, copy_body}}},
      {.name = "CreateAsJSONIsTheImageOnly",
       .args = {"image-create", "cat-1", "--json"},
       .answers = {{"POST", kBase, 200, R"({"imageID": "i-3", "servers": ["s"], "volumes": []})"}},
       .out = "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
              "    \"name\": null,\n    \"servers\": [\n        \"s\"\n    ],\n    \"size\": null,\n"
              "    \"storageType\": null,\n    \"volumes\": []\n}\n",
       .sent = {{"POST", kBase, copy_body}}},
      {.name = "CreateFailure",
       .args = {"image-create", "cat-1"},
       .answers = {{"POST", kBase, 409, R"({"code": 409, "description": "exists"})"}},
       .out = "Creating new image from cat-1" + kAs +
              Failed(Declared(post, 409, "qcloudCloudinstancesImagesPostConflict",
                              "&{Code:409 Description:exists Error: Message:}")),
       .err = Failed("Failed to create image."),
       .status = 1,
       .sent = {{"POST", kBase, copy_body}}},

      {.name = "ImportWithoutFlagsSendsNameAndSource",
       .args = {"image-import", "my-img"},
       .answers = {{"POST", kBase, 201, kBare}},
       .out = imported + started + Detail(BareRows("i-3")),
       .sent = {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},
      {.name = "ImportSendsEveryFlagUnchecked",
       .args = {"image-import", "my-img", "--image-path", "s3.example/b/f.ova", "--os-type", "windows", "--access-key",
                "ak", "--secret-key", "sk"},
       .answers = {{"POST", kBase, 200, kBare}},
       .out = "Importing image from s3.example/b/f.ova into account Demo Account as user dev@example.com...\n"
              "Image my-img already exists.\n" +
              Detail(BareRows("i-3")),
       .sent = {{"POST", kBase,
                 R"({"accessKey":"ak","imageName":"my-img","imagePath":"s3.example/b/f.ova","osType":"windows",)"
                 R"("secretKey":"sk","source":"url"})"}}},
      {.name = "ImportAsJSON",
       .args = {"image-import", "my-img", "--json"},
       .answers = {{"POST", kBase, 201, R"({"imageID": "i-3"})"}},
       .out = "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
              "    \"name\": null,\n    \"servers\": null,\n    \"size\": null,\n    \"storageType\": null,\n"
              "    \"volumes\": null\n}\n",
       .sent = {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},
      {.name = "ImportFailure",
       .args = {"image-import", "my-img"},
       .answers = {{"POST", kBase, 422,
                    R"({"description": "osType in body should be one of [vyr rado redhat sles]"})"}},
       .out = imported + Failed(Declared(post, 422, "qcloudCloudinstancesImagesPostUnprocessableEntity",
                                         "&{Code:0 Description:osType in body should be one of [vyr rado redhat sles] "
                                         "Error: Message:}")),
       .err = Failed("Failed to import image."),
       .status = 1,
       .sent = {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},

      {.name = "ExportWithoutFlagsSendsEmptyKeyAndBucket",
       .args = {"image-export", "i-1"},
       .answers = {{"POST", kBase + "/i-1/export", 202, ""}},
       .out = "Exporting image i-1 from account Demo Account as user dev@example.com...\n"
              "OK\nExport for image i-1 started.\n",
       .sent = {{"POST", kBase + "/i-1/export", R"({"accessKey":"","bucketName":""})"}}},
      {.name = "ExportWithJSONSaysDoneAllTheSame",
       .args = {"image-export", "i-1", "--bucket", "b", "--region", "xq-east", "--access-key", "ak", "--secret-key",
                "sk", "--json"},
       .answers = {{"POST", kBase + "/i-1/export", 202, "{}"}},
       .out = "OK\nExport for image i-1 started.\n",
       .sent = {{"POST", kBase + "/i-1/export",
                 R"({"accessKey":"ak","bucketName":"b","region":"xq-east","secretKey":"sk"})"}}},
      {.name = "ExportAnsweredWith200Fails",
       .args = {"image-export", "i-1", "--json"},
       .answers = {{"POST", kBase + "/i-1/export", 200, "{}"}},
       .out = Failed(kUndeclared + " (status 200): {}"),
       .err = Failed("Failed to export image."),
       .status = 1,
       .sent = {{"POST", kBase + "/i-1/export", R"({"accessKey":"","bucketName":""})"}}},
      {.name = "ExportOfAnUnknownImage",
       .args = {"image-export", "i-9"},
       .answers = {{"POST", kBase + "/i-9/export", 404, ""}},
       .out = "Exporting image i-9 from account Demo Account as user dev@example.com...\n" +
              Failed(Declared(exported, 404, "qcloudCloudinstancesImagesExportPostNotFound",
                              "&{Code:0 Description: Error: Message:}")),
       .err = Failed("Failed to export image."),
       .status = 1,
       .sent = {{"POST", kBase + "/i-9/export", R"({"accessKey":"","bucketName":""})"}}},

      {.name = "DeleteSaysDone",
       .args = {"image-delete", "i-1"},
       .answers = {{"DELETE", kBase + "/i-1", 200, ""}},
       .out = "Deleting image i-1" + kAs + "OK\nImage i-1 is deleted.\n",
       .sent = {{"DELETE", kBase + "/i-1", ""}}},
      {.name = "DeleteOfAGoneImage",
       .args = {"image-delete", "i-1"},
       .answers = {{"DELETE", kBase + "/i-1", 410, R"({"message": "gone"})"}},
       .out = "Deleting image i-1" + kAs +
              Failed(Declared(deleted, 410, "qcloudCloudinstancesImagesDeleteGone",
                              "&{Code:0 Description: Error: Message:gone}")),
       .status = 1,
       .sent = {{"DELETE", kBase + "/i-1", ""}}},
      {.name = "DeleteAnsweredWith404",
       .args = {"image-delete", "i-1"},
       .answers = {{"DELETE", kBase + "/i-1", 404, ""}},
       .out = "Deleting image i-1" + kAs + Failed(kUndeclared + " (status 404): {}"),
       .status = 1,
       .sent = {{"DELETE", kBase + "/i-1", ""}}},
      {.name = "DeleteRefusesJSON",
       .args = {"image-delete", "i-1", "--json"},
       .answers = {},
       .out = "",
       .err = Failed("option provided but not defined: --json"),
       .status = 1,
       .sent = {}},
  };
}

// Each listing case becomes its own test, named by CaseName from the case's .name.
class ImageListings : public testing::CommandCases {};
// Check runs the case's arguments against its scripted answers. It then compares standard output,
// standard error, exit status and the requests sent.
TEST_P(ImageListings, PrintsSendsAndEnds) { Check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Images, ImageListings, ::testing::ValuesIn(ListingCases()), CaseName);

// The same check over the show and change cases.
class ImageShowsAndChanges : public testing::CommandCases {};
TEST_P(ImageShowsAndChanges, PrintsSendsAndEnds) { Check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Images, ImageShowsAndChanges, ::testing::ValuesIn(ShowAndChangeCases()), CaseName);

// The positional argument must be exactly one non-empty value; flags do not count towards it. A
// bad argument prints the missing text on standard output, leaves standard error empty, exits 1
// and sends no request.
TEST(ImageCommands, TheOneArgumentIsCheckedBeforeAnythingIsSent) {
  const std::string id = "Image ID is required";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"image"}, id},
      {{"image", "a", "b"}, id},
      {{"image", "--json", ""}, id},
      {{"image-create"}, id},
      {{"image-create", "a", "b", "--json"}, id},
      {{"image-export", "--bucket", "b"}, id},
      {{"image-export", "a", "b"}, id},
      {{"image-delete"}, id},
      {{"image-delete", "a", "b"}, id},
      {{"image-import", "--image-path", "p"}, "Image name is required"},
      {{"image-import", "a", "b"}, "Image name is required"},
  };
  // A fresh Commands per case, so the requests of one case never appear in the next case's
  // Requests.
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    Commands commands;
    auto ran = commands.Run(args);
    EXPECT_EQ(ran.out, Failed(message));
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(commands.Requests().empty());
  }
}

// Size is checked through the detail view of a show. The value is spliced in as a JSON number, and
// only the Size row (index 8) is expected to differ from the bare rows.
TEST(ImageCommands, SizeHasThreeSignificantDigits) {
  // 1000 gives "1E+03" because its exponent 3 reaches the precision and %G drops trailing zeros.
  // 0.00001234 has exponent -5, below -4, so it goes to E form. 0.0001234 stays fixed at
  // "0.000123". The sign of -2.5 is kept.
  const std::vector<std::pair<std::string, std::string>> sizes = {
      {"1536", "1.54E+03"}, {"1000", "1E+03"},   {"120", "120"},           {"20.5", "20.5"},
      {"0.25", "0.25"},     {"999.5", "1E+03"},  {"0.0001234", "0.000123"}, {"0.00001234", "1.23E-05"},
      {"0", "0"},           {"1e300", "1E+300"}, {"-2.5", "-2.5"},
  };
  for (const auto& [size, shown] : sizes) {
    SCOPED_TRACE(size);
    Commands commands;
    // Registers the scripted answer for GET of i-1; "size" is a number here, not a string.
    commands.api().On("GET", kBase + "/i-1", 200, R"({"imageID": "i-1", "size": )" + size + "}");
    auto ran = commands.Run({"image", "i-1"});
    Rows rows = BareRows("i-1");
    // Index 8 is the Size row.
    rows[8].second = shown;
    EXPECT_EQ(ran.out, "Getting image i-1" + kAs + Detail(rows));
  }
}

// One harness runs four commands with colours on. Values placed into progress lines and into the
// create and import answer texts are wrapped in the entity colour. The delete and export done
// texts, marked colored false, stay plain, and "OK" takes the success colour.
TEST(ImageCommands, ValuesInProgressLinesAreColouredAndInDoneTextsNot) {
  using sdk::terminal::EntityNameColor;
  Commands commands;
  // The colour switch is process-wide, so it is turned back off at the end. The checks use EXPECT
  // rather than ASSERT, so the reset still runs when one fails.
  sdk::terminal::SetColorsOn(true);
  const std::string as = " under account " + EntityNameColor("Demo Account") + " as user " +
                         EntityNameColor("dev@example.com") + "...\n";
  const std::string ok = sdk::terminal::SuccessColor("OK") + "\n";
  commands.api().On("DELETE", kBase + "/i-1", 200, "{}");
  commands.api().On("POST", kBase + "/i-1/export", 202, "{}");
  // This one POST answer serves both image-create and image-import, since both post to the same
  // path.
  commands.api().On("POST", kBase, 201, "{}");
  EXPECT_EQ(commands.Run({"image-delete", "i-1"}).out,
            "Deleting image " + EntityNameColor("i-1") + as + ok + "Image i-1 is deleted.\n");
  EXPECT_EQ(commands.Run({"image-export", "i-1"}).out,
            "Exporting image " + EntityNameColor("i-1") + " from account " + EntityNameColor("Demo Account") +
                " as user " + EntityNameColor("dev@example.com") + "...\n" + ok + "Export for image i-1 started.\n");
  // Only the start is compared, because the detail view of the created image follows.
  auto created = commands.Run({"image-create", "cat-1"}).out;
  EXPECT_TRUE(created.starts_with("Creating new image from " + EntityNameColor("cat-1") + as + "Image created from " +
                                  EntityNameColor("cat-1") + ".\n"))
      << created;
  auto imported = commands.Run({"image-import", "n", "--image-path", "p"}).out;
  EXPECT_TRUE(imported.starts_with("Importing image from " + EntityNameColor("p") + " into account " +
                                   EntityNameColor("Demo Account") + " as user " + EntityNameColor("dev@example.com") +
                                   "...\nImport of image " + EntityNameColor("n") + " started"))
      << imported;
  // Restores plain output for the tests that run after this one.
  sdk::terminal::SetColorsOn(false);
}

}  // namespace
}  // namespace qi::plugin::commands::compute
