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

const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/images";
const std::string kCatalogue = "/qcloud/v1/images";
const std::string kAs = Commands::kAs;
const std::string kListed = "Listing images" + kAs;
const std::string kUndeclared =
    "response status code does not match any response statuses defined for this endpoint in the swagger spec";

const std::vector<std::string> kShort = {"ID", "Name", "Address"};
const std::vector<std::string> kLong = {"Image", "Name", "Arch", "Container Format", "Disk Format", "Hypervisor",
                                        "Type", "OS", "Created", "Last Updated", "Description"};

// A listing with an entry of every shape: full, null, id only, no id.
const std::string kListing = R"({"images": [{"imageID": "i-1", "name": "rado", "href": "/i/1"}, null,)"
                             R"( {"imageID": "i-2"}, {"name": "no id"}]})";
const std::string kThree = R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}, {"imageID": "i-3"}]})";
const std::string kFull =
    R"({"imageID": "i-1", "name": "rado", "size": 1536, "creationDate": "2026-01-02T03:04:05.5+02:00",)"
    R"( "lastUpdateDate": "2026-01-03T00:00:00Z", "description": "stock image", "specifications": {)"
    R"("architecture": "ppc64", "containerFormat": "bare", "diskFormat": "raw", "endianness": "big",)"
    R"( "hypervisorType": "phyp", "imageType": "stock", "operatingSystem": "rado"}})";
// Everything optional absent; the dates read from empty texts.
const std::string kBare = R"({"imageID": "i-3", "specifications": null})";
const std::string kEpoch = R"({"imageID": "i-4", "creationDate": "", "specifications": {"architecture": ""}})";

const std::vector<std::string> kFullRow = {"i-1",  "rado", "ppc64", "bare", "raw", "phyp", "stock", "rado",
                                           "2026-01-02T03:04:05.500+02:00", "2026-01-03T00:00:00.000Z", "stock image"};
const std::vector<std::string> kBareRow = {"i-3", "-", "-", "-", "-", "-", "-", "-", "-", "-", ""};

Rows FullRows() {
  return {{"Image", "i-1"},        {"Name", "rado"},           {"Arch", "ppc64"},
          {"Container Format", "bare"}, {"Disk Format", "raw"}, {"Hypervisor", "phyp"},
          {"Type", "stock"},       {"OS", "rado"},             {"Size", "1.54E+03"},
          {"Created", "2026-01-02T03:04:05.500+02:00"},        {"Last Updated", "2026-01-03T00:00:00.000Z"},
          {"Description", "stock image"}};
}

Rows BareRows(const std::string& id) {
  return {{"Image", id},        {"Name", "-"}, {"Arch", "-"}, {"Container Format", "-"},
          {"Disk Format", "-"}, {"Hypervisor", "-"}, {"Type", "-"}, {"OS", "-"},
          {"Size", "-"},        {"Created", "-"}, {"Last Updated", "-"}, {"Description", ""}};
}

std::string Declared(const std::string& request, int status, const std::string& record, const std::string& payload) {
  return "[" + request + "][" + std::to_string(status) + "] " + record + "  " + payload;
}

std::vector<Case> ListingCases() {
  const std::string warn = "Unable to fetch details for image ";
  return {
      {"ShortListingKeepsNullAndIdlessEntries",
       {"images"},
       {{"GET", kBase, 200, kListing}},
       kListed + Table(kShort, {{"i-1", "rado", "/i/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       "",
       0,
       {{"GET", kBase, ""}}},
      {"EmptyListingPrintsTheHeadingsOnly", {"images"}, {{"GET", kBase, 200, R"({"images": []})"}},
       kListed + Table(kShort, {}), "", 0, {{"GET", kBase, ""}}},
      {"ShortListingAsJSONIsTheWholeRecord",
       {"images", "--json"},
       {{"GET", kBase, 200, R"({"images": [{"imageID": "i-1"}]})"}},
       "{\n    \"Payload\": {\n        \"images\": [\n            {\n                \"creationDate\": null,\n"
       "                \"description\": null,\n                \"href\": null,\n                \"imageID\": \"i-1\",\n"
       "                \"lastUpdateDate\": null,\n                \"name\": null,\n"
       "                \"specifications\": null,\n                \"state\": null,\n"
       "                \"storageType\": null\n            }\n        ]\n    }\n}\n",
       "",
       0,
       {{"GET", kBase, ""}}},
      {"LongListingSkipsTheImageThatCannotBeFetched",
       {"images", "--long"},
       {{"GET", kBase, 200, kThree},
        {"GET", kBase + "/i-1", 200, kFull},
        {"GET", kBase + "/i-2", 404, R"({"description": "gone"})"},
        {"GET", kBase + "/i-3", 200, kBare}},
       kListed + warn + "i-2\n" + Table(kLong, {kFullRow, kBareRow}),
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}, {"GET", kBase + "/i-3", ""}}},
      {"LongListingWarnsOfEntriesWithoutAnId",
       {"images", "--long"},
       {{"GET", kBase, 200, kListing}, {"GET", kBase + "/i-1", 200, kFull}, {"GET", kBase + "/i-2", 500, ""}},
       kListed + warn + "-\n" + warn + "i-2\n" + warn + "-\n" + Table(kLong, {kFullRow}),
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {"EmptyLongListing", {"images", "--long"}, {{"GET", kBase, 200, R"({"images": []})"}},
       kListed + Table(kLong, {}), "", 0, {{"GET", kBase, ""}}},
      {"LongListingAsJSONWhenEveryFetchFails",
       {"images", "--long", "--json"},
       {{"GET", kBase, 200, R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}]})"},
        {"GET", kBase + "/i-1", 500, ""},
        {"GET", kBase + "/i-2", 400, ""}},
       warn + "i-1\n" + warn + "i-2\n[]\n",
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {"LongListingAsJSONIsAnArrayOfImages",
       {"images", "--json", "--long"},
       {{"GET", kBase, 200, R"({"images": [{"imageID": "i-3"}]})"}, {"GET", kBase + "/i-3", 200, kBare}},
       "[\n    {\n        \"creationDate\": null,\n        \"imageID\": \"i-3\",\n        \"lastUpdateDate\": null,\n"
       "        \"name\": null,\n        \"servers\": null,\n        \"size\": null,\n"
       "        \"storageType\": null,\n        \"volumes\": null\n    }\n]\n",
       "",
       0,
       {{"GET", kBase, ""}, {"GET", kBase + "/i-3", ""}}},
      {"ListingFailure",
       {"images"},
       {{"GET", kBase, 404, R"({"code": 404, "description": "no cloud instance"})"}},
       kListed + Failed(Declared("GET /qcloud/v1/cloud-instances/{cloud_instance_id}/images", 404,
                                 "qcloudCloudinstancesImagesGetallNotFound",
                                 "&{Code:404 Description:no cloud instance Error: Message:}")),
       "",
       1,
       {{"GET", kBase, ""}}},
      {"CatalogueListing",
       {"image-list-catalog"},
       {{"GET", kCatalogue, 200, kListing}},
       kListed + Table(kShort, {{"i-1", "rado", "/i/1"}, {"-", "-", "-"}, {"i-2", "-", "-"}, {"-", "no id", "-"}}),
       "",
       0,
       {{"GET", kCatalogue, ""}}},
      {"CatalogueListingAsJSONIsTheWholeRecord", {"image-list-catalog", "--json"},
       {{"GET", kCatalogue, 200, R"({"images": []})"}}, "{\n    \"Payload\": {\n        \"images\": []\n    }\n}\n",
       "", 0, {{"GET", kCatalogue, ""}}},
      {"CatalogueLongListing",
       {"image-list-catalog", "--long"},
       {{"GET", kCatalogue, 200, kThree},
        {"GET", kCatalogue + "/i-1", 200, kFull},
        {"GET", kCatalogue + "/i-2", 404, ""},
        {"GET", kCatalogue + "/i-3", 200, kBare}},
       kListed + warn + "i-2\n" + Table(kLong, {kFullRow, kBareRow}),
       "",
       0,
       {{"GET", kCatalogue, ""},
        {"GET", kCatalogue + "/i-1", ""},
        {"GET", kCatalogue + "/i-2", ""},
        {"GET", kCatalogue + "/i-3", ""}}},
      {"CatalogueLongListingAsJSON",
       {"image-list-catalog", "--long", "--json"},
       {{"GET", kCatalogue, 200, R"({"images": [{"imageID": "i-1"}, {"imageID": "i-2"}]})"},
        {"GET", kCatalogue + "/i-1", 500, ""},
        {"GET", kCatalogue + "/i-2", 200, R"({"imageID": "i-2", "size": 0.5})"}},
       warn + "i-1\n" + "[\n    {\n        \"creationDate\": null,\n        \"imageID\": \"i-2\",\n"
                        "        \"lastUpdateDate\": null,\n        \"name\": null,\n        \"servers\": null,\n"
                        "        \"size\": 0.5,\n        \"storageType\": null,\n        \"volumes\": null\n    }\n]\n",
       "",
       0,
       {{"GET", kCatalogue, ""}, {"GET", kCatalogue + "/i-1", ""}, {"GET", kCatalogue + "/i-2", ""}}},
  };
}

std::vector<Case> ShowAndChangeCases() {
  const std::string one = "GET /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}";
  const std::string post = "POST /qcloud/v1/cloud-instances/{cloud_instance_id}/images";
  const std::string exported = "POST /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}/export";
  const std::string deleted = "DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}";
  const std::string copy_body = R"({"imageID":"cat-1","source":"root-project"})";
  const std::string imported = "Importing image from  into account Demo Account as user dev@example.com...\n";
  const std::string started = "Import of image my-img started successfully. View the image details to check status.\n";
  Rows epoch = BareRows("i-4");
  epoch[2].second = "";  // an empty architecture is shown as received
  for (int k : {3, 4, 5, 6, 7}) epoch[k].second = "";
  epoch[9].second = "1970-01-01T00:00:00.000Z";
  return {
      {"ShowPrintsTheDetailView", {"image", "i-1"}, {{"GET", kBase + "/i-1", 200, kFull}},
       "Getting image i-1" + kAs + Detail(FullRows()), "", 0, {{"GET", kBase + "/i-1", ""}}},
      {"ShowOfAnImageThatSaysNothing", {"image", "i-3"}, {{"GET", kBase + "/i-3", 200, kBare}},
       "Getting image i-3" + kAs + Detail(BareRows("i-3")), "", 0, {{"GET", kBase + "/i-3", ""}}},
      {"ShowOfEmptyTexts", {"image", "i-4"}, {{"GET", kBase + "/i-4", 200, kEpoch}},
       "Getting image i-4" + kAs + Detail(epoch), "", 0, {{"GET", kBase + "/i-4", ""}}},
      {"ShowNamesTheImageInOneSegment", {"image", "a b/.."}, {{"GET", kBase + "/a%20b%2F..", 200, kBare}},
       "Getting image a b/.." + kAs + Detail(BareRows("i-3")), "", 0, {{"GET", kBase + "/a%20b%2F..", ""}}},
      {"ShowAsJSONIsTheImage", {"image", "i-3", "--json"}, {{"GET", kBase + "/i-3", 200, R"({"imageID": "i-3"})"}},
       "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
       "    \"name\": null,\n    \"servers\": null,\n    \"size\": null,\n    \"storageType\": null,\n"
       "    \"volumes\": null\n}\n",
       "", 0, {{"GET", kBase + "/i-3", ""}}},
      {"ShowOfAnUnknownImage", {"image", "i-9"}, {{"GET", kBase + "/i-9", 404, R"({"code": 404, "error": "none"})"}},
       "Getting image i-9" + kAs +
           Failed(Declared(one, 404, "qcloudCloudinstancesImagesGetNotFound", "&{Code:404 Description: Error:none Message:}")),
       "", 1, {{"GET", kBase + "/i-9", ""}}},
      {"ShowAsksForLogInAgainOn401", {"image", "i-1", "--json"}, {{"GET", kBase + "/i-1", 401, ""}},
       Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
              "again."),
       "", 1, {{"GET", kBase + "/i-1", ""}}},

      {"CreateSaysCreated", {"image-create", "cat-1"}, {{"POST", kBase, 201, kFull}},
       "Creating new image from cat-1" + kAs + "Image created from cat-1.\n" + Detail(FullRows()), "", 0,
       {{"POST", kBase, copy_body}}},
      {"CreateSaysItExists", {"image-create", "cat-1"}, {{"POST", kBase, 200, kBare}},
       "Creating new image from cat-1" + kAs + "Image from image cat-1 already exists.\n" + Detail(BareRows("i-3")),
       "", 0, {{"POST", kBase, copy_body}}},
      {"CreateAsJSONIsTheImageOnly", {"image-create", "cat-1", "--json"},
       {{"POST", kBase, 200, R"({"imageID": "i-3", "servers": ["s"], "volumes": []})"}},
       "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
       "    \"name\": null,\n    \"servers\": [\n        \"s\"\n    ],\n    \"size\": null,\n"
       "    \"storageType\": null,\n    \"volumes\": []\n}\n",
       "", 0, {{"POST", kBase, copy_body}}},
      {"CreateFailure", {"image-create", "cat-1"}, {{"POST", kBase, 409, R"({"code": 409, "description": "exists"})"}},
       "Creating new image from cat-1" + kAs +
           Failed(Declared(post, 409, "qcloudCloudinstancesImagesPostConflict",
                           "&{Code:409 Description:exists Error: Message:}")),
       Failed("Failed to create image."), 1, {{"POST", kBase, copy_body}}},

      {"ImportWithoutFlagsSendsNameAndSource", {"image-import", "my-img"}, {{"POST", kBase, 201, kBare}},
       imported + started + Detail(BareRows("i-3")), "", 0,
       {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},
      {"ImportSendsEveryFlagUnchecked",
       {"image-import", "my-img", "--image-path", "s3.example/b/f.ova", "--os-type", "windows", "--access-key", "ak",
        "--secret-key", "sk"},
       {{"POST", kBase, 200, kBare}},
       "Importing image from s3.example/b/f.ova into account Demo Account as user dev@example.com...\n"
       "Image my-img already exists.\n" +
           Detail(BareRows("i-3")),
       "", 0,
       {{"POST", kBase,
         R"({"accessKey":"ak","imageName":"my-img","imagePath":"s3.example/b/f.ova","osType":"windows",)"
         R"("secretKey":"sk","source":"url"})"}}},
      {"ImportAsJSON", {"image-import", "my-img", "--json"}, {{"POST", kBase, 201, R"({"imageID": "i-3"})"}},
       "{\n    \"creationDate\": null,\n    \"imageID\": \"i-3\",\n    \"lastUpdateDate\": null,\n"
       "    \"name\": null,\n    \"servers\": null,\n    \"size\": null,\n    \"storageType\": null,\n"
       "    \"volumes\": null\n}\n",
       "", 0, {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},
      {"ImportFailure", {"image-import", "my-img"},
       {{"POST", kBase, 422, R"({"description": "osType in body should be one of [vyr rado redhat sles]"})"}},
       imported + Failed(Declared(post, 422, "qcloudCloudinstancesImagesPostUnprocessableEntity",
                                  "&{Code:0 Description:osType in body should be one of [vyr rado redhat sles] "
                                  "Error: Message:}")),
       Failed("Failed to import image."), 1, {{"POST", kBase, R"({"imageName":"my-img","source":"url"})"}}},

      {"ExportWithoutFlagsSendsEmptyKeyAndBucket", {"image-export", "i-1"}, {{"POST", kBase + "/i-1/export", 202, ""}},
       "Exporting image i-1 from account Demo Account as user dev@example.com...\nOK\nExport for image i-1 started.\n",
       "", 0, {{"POST", kBase + "/i-1/export", R"({"accessKey":"","bucketName":""})"}}},
      {"ExportWithJSONSaysDoneAllTheSame",
       {"image-export", "i-1", "--bucket", "b", "--region", "us-east", "--access-key", "ak", "--secret-key", "sk",
        "--json"},
       {{"POST", kBase + "/i-1/export", 202, "{}"}},
       "OK\nExport for image i-1 started.\n", "", 0,
       {{"POST", kBase + "/i-1/export",
         R"({"accessKey":"ak","bucketName":"b","region":"us-east","secretKey":"sk"})"}}},
      {"ExportAnsweredWith200Fails", {"image-export", "i-1", "--json"}, {{"POST", kBase + "/i-1/export", 200, "{}"}},
       Failed(kUndeclared + " (status 200): {}"), Failed("Failed to export image."), 1,
       {{"POST", kBase + "/i-1/export", R"({"accessKey":"","bucketName":""})"}}},
      {"ExportOfAnUnknownImage", {"image-export", "i-9"}, {{"POST", kBase + "/i-9/export", 404, ""}},
       "Exporting image i-9 from account Demo Account as user dev@example.com...\n" +
           Failed(Declared(exported, 404, "qcloudCloudinstancesImagesExportPostNotFound",
                           "&{Code:0 Description: Error: Message:}")),
       Failed("Failed to export image."), 1, {{"POST", kBase + "/i-9/export", R"({"accessKey":"","bucketName":""})"}}},

      {"DeleteSaysDone", {"image-delete", "i-1"}, {{"DELETE", kBase + "/i-1", 200, ""}},
       "Deleting image i-1" + kAs + "OK\nImage i-1 is deleted.\n", "", 0, {{"DELETE", kBase + "/i-1", ""}}},
      {"DeleteOfAGoneImage", {"image-delete", "i-1"}, {{"DELETE", kBase + "/i-1", 410, R"({"message": "gone"})"}},
       "Deleting image i-1" + kAs +
           Failed(Declared(deleted, 410, "qcloudCloudinstancesImagesDeleteGone", "&{Code:0 Description: Error: Message:gone}")),
       "", 1, {{"DELETE", kBase + "/i-1", ""}}},
      {"DeleteAnsweredWith404", {"image-delete", "i-1"}, {{"DELETE", kBase + "/i-1", 404, ""}},
       "Deleting image i-1" + kAs + Failed(kUndeclared + " (status 404): {}"), "", 1, {{"DELETE", kBase + "/i-1", ""}}},
      {"DeleteRefusesJSON", {"image-delete", "i-1", "--json"}, {}, "",
       Failed("option provided but not defined: --json"), 1, {}},
  };
}

class ImageListings : public testing::CommandCases {};
TEST_P(ImageListings, PrintsSendsAndEnds) { Check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Images, ImageListings, ::testing::ValuesIn(ListingCases()), CaseName);

class ImageShowsAndChanges : public testing::CommandCases {};
TEST_P(ImageShowsAndChanges, PrintsSendsAndEnds) { Check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Images, ImageShowsAndChanges, ::testing::ValuesIn(ShowAndChangeCases()), CaseName);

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

TEST(ImageCommands, SizeHasThreeSignificantDigits) {
  const std::vector<std::pair<std::string, std::string>> sizes = {
      {"1536", "1.54E+03"}, {"1000", "1E+03"},   {"120", "120"},           {"20.5", "20.5"},
      {"0.25", "0.25"},     {"999.5", "1E+03"},  {"0.0001234", "0.000123"}, {"0.00001234", "1.23E-05"},
      {"0", "0"},           {"1e300", "1E+300"}, {"-2.5", "-2.5"},
  };
  for (const auto& [size, shown] : sizes) {
    SCOPED_TRACE(size);
    Commands commands;
    commands.api().On("GET", kBase + "/i-1", 200, R"({"imageID": "i-1", "size": )" + size + "}");
    auto ran = commands.Run({"image", "i-1"});
    Rows rows = BareRows("i-1");
    rows[8].second = shown;
    EXPECT_EQ(ran.out, "Getting image i-1" + kAs + Detail(rows));
  }
}

TEST(ImageCommands, ValuesInProgressLinesAreColouredAndInDoneTextsNot) {
  using sdk::terminal::EntityNameColor;
  Commands commands;
  sdk::terminal::SetColorsOn(true);
  const std::string as = " under account " + EntityNameColor("Demo Account") + " as user " +
                         EntityNameColor("dev@example.com") + "...\n";
  const std::string ok = sdk::terminal::SuccessColor("OK") + "\n";
  commands.api().On("DELETE", kBase + "/i-1", 200, "{}");
  commands.api().On("POST", kBase + "/i-1/export", 202, "{}");
  commands.api().On("POST", kBase, 201, "{}");
  EXPECT_EQ(commands.Run({"image-delete", "i-1"}).out,
            "Deleting image " + EntityNameColor("i-1") + as + ok + "Image i-1 is deleted.\n");
  EXPECT_EQ(commands.Run({"image-export", "i-1"}).out,
            "Exporting image " + EntityNameColor("i-1") + " from account " + EntityNameColor("Demo Account") +
                " as user " + EntityNameColor("dev@example.com") + "...\n" + ok + "Export for image i-1 started.\n");
  auto created = commands.Run({"image-create", "cat-1"}).out;
  EXPECT_TRUE(created.starts_with("Creating new image from " + EntityNameColor("cat-1") + as + "Image created from " +
                                  EntityNameColor("cat-1") + ".\n"))
      << created;
  auto imported = commands.Run({"image-import", "n", "--image-path", "p"}).out;
  EXPECT_TRUE(imported.starts_with("Importing image from " + EntityNameColor("p") + " into account " +
                                   EntityNameColor("Demo Account") + " as user " + EntityNameColor("dev@example.com") +
                                   "...\nImport of image " + EntityNameColor("n") + " started"))
      << imported;
  sdk::terminal::SetColorsOn(false);
}

}  // namespace
}  // namespace qi::plugin::commands::compute
