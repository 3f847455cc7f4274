// The image commands of the built executable against the fake service on
// 127.0.0.1:8080, run as the host runs them: an isolated configuration home
// with a logged-in account and a targeted service instance, a cleared
// environment and QCLOUD_LOCAL.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin/commands/testing/harness.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

// The Authorization header value the configuration home is logged in with; ExpectSent requires
// every request to carry exactly this text.
constexpr char kToken[] =
    "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
// The targeted service instance: every request must carry it in its CRN header, and kBase's path
// names the same cloud-1 that this ends with.
constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::";
const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/images";
// Every progress line ends with this account-and-user suffix, so an expected output is the
// command's first words plus kAs; kListed is the first line of a listing.
const std::string kAs = " under account Demo Account as user dev@example.com...\n";
const std::string kListed = "Listing images" + kAs;

using plugin::commands::testing::Compact;
using plugin::commands::testing::Detail;
using plugin::commands::testing::Failed;
using plugin::commands::testing::Table;

// Column headings of the short listing table and of the --long table; only the detail view
// (kFullRows) has a Size row.
const std::vector<std::string> kShort = {"ID", "Name", "Address"};
const std::vector<std::string> kLong = {"Image", "Name", "Arch", "Container Format", "Disk Format", "Hypervisor",
                                        "Type", "OS", "Created", "Last Updated", "Description"};

// Two images. The second has no href, so the short table shows "-" in its Address column; in the
// --long cases its detail request fails, which gives a warning and no row.
constexpr char kListing[] =
    R"({"images": [{"imageID": "i-1", "name": "rado", "href": "/i/1"}, {"imageID": "i-2", "name": "gone"}]})";
// One image in full. Times are shown with three fraction digits and their own offset, so
// ".5+02:00" becomes ".500+02:00" and a "Z" time gains ".000Z". The size 1536 is shown as
// "1.54E+03".
constexpr char kFull[] = R"({"imageID": "i-1", "name": "rado", "size": 1536, "description": "stock",
  "creationDate": "2026-11-02T09:15:31.5+02:00", "lastUpdateDate": "2026-11-03T00:00:00Z",
  "specifications": {"architecture": "orvek", "containerFormat": "bare", "diskFormat": "raw",
                     "hypervisorType": "zelt", "imageType": "stock", "operatingSystem": "rado"}})";
const std::vector<std::string> kFullRow = {"i-1",   "rado", "orvek", "bare", "raw", "zelt", "stock",
                                           "rado",  "2026-11-02T09:15:31.500+02:00", "2026-11-03T00:00:00.000Z",
                                           "stock"};
const std::vector<std::pair<std::string, std::string>> kFullRows = {
    {"Image", "i-1"},       {"Name", "rado"},   {"Arch", "orvek"},   {"Container Format", "bare"},
    {"Disk Format", "raw"}, {"Hypervisor", "zelt"}, {"Type", "stock"}, {"OS", "rado"},
    {"Size", "1.54E+03"},   {"Created", "2026-11-02T09:15:31.500+02:00"},
    {"Last Updated", "2026-11-03T00:00:00.000Z"}, {"Description", "stock"}};

// A request the service should have received: the target is the escaped path, and the body is
// compact JSON text or "" for none.
struct Sent {
  std::string method, target, body;
};

struct Route {
  std::string method, pattern;
  int status;
  std::string body;
};

// One run of the executable: the routes set before it, the exit code and both output streams
// expected, and the requests it must send, in order.
struct Case {
  std::vector<std::string> args;
  std::vector<Route> routes;
  int exit_code;
  std::string out, err;
  std::vector<Sent> sent;
};

class ImageCommands : public ::testing::Test {
 protected:
  // The login and the target must be in place before any Run, because Run builds the environment
  // from home; a taken port fails the test with loopback's report on it.
  void SetUp() override {
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    home.LogIn(kToken);
    home.Target(kCRN);
  }

  // The recorded requests are cleared first, so ExpectSent sees only this run's. QCLOUD_LOCAL=1 is
  // always set; extra variables are appended after it.
  ProcessResult Run(const std::vector<std::string>& args, const Env& more = {}) {
    service.ClearRequests();
    Env env = {{"QCLOUD_LOCAL", "1"}};
    env.insert(env.end(), more.begin(), more.end());
    return RunProcess(QI_EXECUTABLE, args, home.Environment(env));
  }

  // The requests the last run sent, each checked for its credentials; bodies
  // compare as compact JSON texts (same members, same order).
  void ExpectSent(const std::vector<Sent>& want) {
    // Requests are compared in the order they were sent, and the ASSERT on the count stops the
    // check before indexing past either list.
    auto got = service.Requests();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].Header("Authorization"), std::string(kToken)) << i;
      EXPECT_EQ(got[i].Header("CRN"), kCRN) << i;
      EXPECT_EQ(got[i].method, want[i].method) << i;
      EXPECT_EQ(got[i].target, want[i].target) << i;
      // An empty body is compared as "" rather than compacted, since an empty text is not JSON.
      EXPECT_EQ(got[i].body.empty() ? "" : Compact(got[i].body), want[i].body) << i;
    }
  }

  // Routes are cleared per case, so an answer set for an earlier case can never serve a later one;
  // the trace names the case's arguments.
  void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::PrintToString(c.args));
      service.ClearRoutes();
      for (const auto& r : c.routes) service.On(r.method, r.pattern, r.status, r.body);
      auto r = Run(c.args);
      EXPECT_EQ(r.exit_code, c.exit_code);
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      ExpectSent(c.sent);
    }
  }

  FakeService service{8080};
  ConfigHome home;
};

// A --long listing sends the listing request and then one detail request per image, in listing
// order. A failed detail request (404 or 500) prints a warning before the output and leaves the
// image out. --json of a listing prints the whole answer under "Payload"; --long --json prints an
// array of details whose absent members are null. A 401 fails with the log-in-again message on
// stdout, even with --json.
TEST_F(ImageCommands, Listings) {
  const std::string warning = "Unable to fetch details for image i-2\n";
  RunCases({
      {{"images"}, {{"GET", kBase, 200, kListing}}, 0,
       kListed + Table(kShort, {{"i-1", "rado", "/i/1"}, {"i-2", "gone", "-"}}), "", {{"GET", kBase, ""}}},
      {{"images", "--long"},
       {{"GET", kBase, 200, kListing}, {"GET", kBase + "/i-1", 200, kFull}, {"GET", kBase + "/i-2", 404, "{}"}}, 0,
       kListed + warning + Table(kLong, {kFullRow}), "",
       {{"GET", kBase, ""}, {"GET", kBase + "/i-1", ""}, {"GET", kBase + "/i-2", ""}}},
      {{"image-list-catalog", "--json"}, {{"GET", "/qcloud/v1/images", 200, R"({"images": []})"}}, 0,
       "{\n    \"Payload\": {\n        \"images\": []\n    }\n}\n", "", {{"GET", "/qcloud/v1/images", ""}}},
      {{"image-list-catalog", "--long", "--json"},
       {{"GET", "/qcloud/v1/images", 200, kListing},
        {"GET", "/qcloud/v1/images/i-1", 200, R"({"imageID": "i-1", "size": 2})"},
        {"GET", "/qcloud/v1/images/i-2", 500, "{}"}},
       0,
       warning + "[\n    {\n        \"creationDate\": null,\n        \"imageID\": \"i-1\",\n"
                 "        \"lastUpdateDate\": null,\n        \"name\": null,\n        \"servers\": null,\n"
                 "        \"size\": 2,\n        \"storageType\": null,\n        \"volumes\": null\n    }\n]\n",
       "", {{"GET", "/qcloud/v1/images", ""}, {"GET", "/qcloud/v1/images/i-1", ""}, {"GET", "/qcloud/v1/images/i-2", ""}}},
      {{"images", "--json"}, {{"GET", kBase, 401, "{}"}}, 1,
       Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
              "again."),
       "", {{"GET", kBase, ""}}},
  });
}

// The id "x y/.." is sent percent-escaped as one path segment. A 404 prints the operation's path
// template, the status and the answer's Code, Description, Error and Message fields, the missing
// ones empty. image-delete without an id fails before any request.
TEST_F(ImageCommands, ShowAndDelete) {
  RunCases({
      {{"image", "i-1"}, {{"GET", kBase + "/i-1", 200, kFull}}, 0, "Getting image i-1" + kAs + Detail(kFullRows), "",
       {{"GET", kBase + "/i-1", ""}}},
      {{"image", "x y/.."}, {{"GET", kBase + "/*", 404, R"({"code": 404, "description": "image does not exist"})"}}, 1,
       "Getting image x y/.." + kAs +
           Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}][404] "
                  "qcloudCloudinstancesImagesGetNotFound  &{Code:404 Description:image does not exist Error: Message:}"),
       "", {{"GET", kBase + "/x%20y%2F..", ""}}},
      {{"image-delete", "i-1"}, {{"DELETE", kBase + "/i-1", 200, "{}"}}, 0,
       "Deleting image i-1" + kAs + "OK\nImage i-1 is deleted.\n", "", {{"DELETE", kBase + "/i-1", ""}}},
      {{"image-delete"}, {}, 1, Failed("Image ID is required"), "", {}},
  });
}

// The create body names the catalogue image and the source "root-project". A 201 answer prints
// "created" and a 200 answer "already exists", each followed by the detail view; --json prints the
// answer with absent members as null. A 400 prints the request's failure on stdout and a second
// failure on stderr.
TEST_F(ImageCommands, CreateAnswers) {
  const std::string body = R"({"imageID":"cat-1","source":"root-project"})";
  const std::string progress = "Creating new image from cat-1" + kAs;
  RunCases({
      {{"image-create", "cat-1"}, {{"POST", kBase, 201, kFull}}, 0,
       progress + "Image created from cat-1.\n" + Detail(kFullRows), "", {{"POST", kBase, body}}},
      {{"image-create", "cat-1"}, {{"POST", kBase, 200, kFull}}, 0,
       progress + "Image from image cat-1 already exists.\n" + Detail(kFullRows), "", {{"POST", kBase, body}}},
      {{"image-create", "cat-1", "--json"}, {{"POST", kBase, 201, R"({"imageID": "i-1", "size": 1536})"}}, 0,
       "{\n    \"creationDate\": null,\n    \"imageID\": \"i-1\",\n    \"lastUpdateDate\": null,\n"
       "    \"name\": null,\n    \"servers\": null,\n    \"size\": 1536,\n    \"storageType\": null,\n"
       "    \"volumes\": null\n}\n",
       "", {{"POST", kBase, body}}},
      {{"image-create", "cat-1"}, {{"POST", kBase, 400, R"({"description": "not in the catalogue"})"}}, 1,
       progress + Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/images][400] "
                         "qcloudCloudinstancesImagesPostBadRequest  &{Code:0 Description:not in the catalogue Error: "
                         "Message:}"),
       Failed("Failed to create image."), {{"POST", kBase, body}}},
  });
}

// The import and export bodies carry the object-storage secret key: the
// service receives it, the trace never shows it; nor the credentials of any
// JSON type and in headers that the answers carry.
TEST_F(ImageCommands, ImportAndExportNeverTraceTheSecretKey) {
  // The secret has a quote, a comma and a backslash, so it must be JSON-escaped in the body
  // ("Sx9\"q,w\\e"). The pieces checked at the end, "Sx9" and "q,w", find it in the trace whether
  // or not it was escaped.
  const std::string secret = R"(Sx9"q,w\e)";
  // The answers carry secret keys as a list and as a nested object, plus two secret-looking
  // headers. The routes are set once for both cases, because Run clears only requests, not routes.
  const std::string answered = R"("secretKey": ["S1-list"], "x": {"secretKey": {"value": "S2-object"}})";
  const HeaderList answered_headers = {{"X-Secret-Key", "S3-header"}, {"X-Amz-Security-Token", "S4-header"}};
  service.On("POST", kBase, 201, R"({"imageID": "i-9", "name": "new", )" + answered + "}", answered_headers);
  service.On("POST", kBase + "/i-1/export", 202, "{" + answered + "}", answered_headers);
  struct TracedCase {
    std::vector<std::string> args;
    std::string body;
  } cases[] = {
      {{"image-import", "new", "--image-path", "s3.example/b/new.ova", "--os-type", "rado", "--access-key", "AK1",
        "--secret-key", secret, "--json"},
       R"({"accessKey":"AK1","imageName":"new","imagePath":"s3.example/b/new.ova","osType":"rado","secretKey":"Sx9\"q,w\\e","source":"url"})"},
      {{"image-export", "i-1", "--bucket", "bkt", "--region", "xq-east", "--access-key", "AK1", "--secret-key", secret},
       R"({"accessKey":"AK1","bucketName":"bkt","region":"xq-east","secretKey":"Sx9\"q,w\\e"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // With the trace turned on, it is written to stderr, which the checks below search.
    auto r = Run(c.args, {{"VIDIZODE_TRACE", "true"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    ExpectSent({{"POST", c.args[0] == "image-import" ? kBase : kBase + "/i-1/export", c.body}});
    // ExpectSent's ASSERT only leaves the helper, so this ASSERT is what stops the case when the
    // count is wrong.
    ASSERT_EQ(service.Requests().size(), 1u);
    // The request's secret appears in the trace only as this placeholder, while the access key
    // "AK1" is traced as it is.
    EXPECT_NE(r.err.find("\"secretKey\":\"[PRIVATE DATA HIDDEN]\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("AK1"), std::string::npos) << "the request is traced";
    EXPECT_NE(r.err.find("X-Secret-Key: [PRIVATE DATA HIDDEN]\n"), std::string::npos) << "the answer is traced";
    // No piece of the sent secret, and none of the answers' four secret values, may appear
    // anywhere in stderr.
    for (const std::string piece : {"Sx9", "q,w", "S1-list", "S2-object", "S3-header", "S4-header"}) {
      EXPECT_EQ(r.err.find(piece), std::string::npos) << piece;
    }
  }
}

// The demo answers of the fake service, as scripts/demo shows them.
TEST_F(ImageCommands, DemoService) {
  // The fixture's routes are replaced by the demo routes, and the target moves to the demo's cloud
  // instance so the request paths match them.
  service.ClearRoutes();
  AddDemoImageRoutes(service);
  home.Target(std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::");
  struct DemoCase {
    std::vector<std::string> args;
    int exit_code;
    std::string has;
  } cases[] = {
      {{"images"}, 0, "img-7b2c1d   demo-rado-1.9"},
      {{"images", "--long"}, 0, "nightly-build   halvine"},
      {{"image", "img-a1f200"}, 0, "1.54E+03"},
      {{"image", "img-none"}, 1, "image img-none does not exist"},
      {{"image-list-catalog", "--long"}, 0, "cat-vyr21"},
      {{"image-create", "cat-vyr21"}, 0, "Image created from cat-vyr21."},
      {{"image-create", "cat-rado19"}, 0, "Image from image cat-rado19 already exists."},
      {{"image-create", "cat-none"}, 1, "is not in the regional catalogue"},
      {{"image-import", "fresh", "--image-path", "s3.example/b/f.ova", "--os-type", "sles", "--access-key", "a",
        "--secret-key", "s"},
       0, "Import of image fresh started successfully."},
      {{"image-import", "fresh", "--os-type", "sles"}, 1, "imagePath is required"},
      {{"image-export", "img-3e9a40", "--bucket", "b", "--access-key", "a"}, 0, "Export for image img-3e9a40 started."},
      {{"image-export", "img-none", "--bucket", "b", "--access-key", "a"}, 1, "404"},
      {{"image-delete", "img-3e9a40"}, 0, "Image img-3e9a40 is deleted."},
      {{"image-delete", "img-none"}, 1, "qcloudCloudinstancesImagesDeleteGone  &{Code:410 Description:image img-none"},
  };
  // Each case checks only the exit code and that stdout contains one piece of text; failing
  // commands also print their message on stdout.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_NE(r.out.find(c.has), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qi::tests::e2e
