// The instance commands of the built executable against the fake service on
// 127.0.0.1:8080, run as the host runs them: an isolated configuration home
// with a logged-in account and a targeted service instance, a cleared
// environment and QCLOUD_LOCAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "plugin/commands/testing/harness.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

namespace json = platform::json;

// The Authorization header value the configuration home is logged in with; Requests checks every
// request for exactly this text.
constexpr char kToken[] =
    "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::";
const std::string kBase = "/qcloud/v1/cloud-instances/cloud-1/qvm-instances";
const std::string kAs = " under account Demo Account as user dev@example.com...\n";
// What any 401 prints on stdout: a FAILED line, the log-in-again message and a blank line. It
// appears even with --json and even when the 401 has an empty body.
const std::string kRelogin =
    "FAILED\nFailed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
    "again.\n\n";

using plugin::commands::testing::Detail;
using plugin::commands::testing::Failed;
using plugin::commands::testing::Table;

// One instance in full, with two addresses, a fault of code 0, health and SRCs.
constexpr char kRich[] = R"({
  "qvmInstanceID": "id-1", "serverName": "web", "processors": 0.5, "memory": 4, "procType": "shared",
  "networkIDs": ["n1", "n2"], "diskSize": 20, "volumeIDs": [], "storageType": "brisk", "imageID": "img-1",
  "creationDate": "2026-11-02T09:15:31.5+02:00", "status": "ACTIVE", "progress": 12.5,
  "addresses": [{"ip": "10.0.0.2", "externalIP": "", "macAddress": "fa:16"},
                {"ip": "10.0.0.3", "externalIP": "1.2.3.4", "macAddress": "fa:17"}],
  "fault": {"code": 0, "created": "2026-11-03T10:00:00Z", "message": "m", "details": "d"},
  "health": {"lastUpdate": "lu", "reason": "r", "status": "OK"},
  "srcs": [[{"src": "A1", "timestamp": "t1"}, {"src": "A2", "timestamp": "t2"}, {"src": "A3", "timestamp": "t3"}], []]
})";

// The detail rows for kRich. An empty volumeIDs list shows "-", and the missing lastUpdateDate
// shows as the zero time. An address with an empty externalIP has no External Address part, and
// fault code 0 is shown as "0", not "-". Each inner SRC list is one row: its first entry is a
// MainCode and the rest are SubCodes, joined by newlines with a tab before each time stamp. The
// empty inner list gives an empty row.
const std::vector<std::pair<std::string, std::string>> kRichRows = {
    {"ID", "id-1"},
    {"Name", "web"},
    {"CPU Cores", "0.5"},
    {"Memory", "4"},
    {"Processor Type", "shared"},
    {"Networks", "n1, n2"},
    {"Disk Size", "20"},
    {"Volumes", "-"},
    {"Storage Type", "brisk"},
    {"Image", "img-1"},
    {"Created", "2026-11-02T09:15:31.500+02:00"},
    {"Last Updated", "0001-01-01T00:00:00.000Z"},
    {"Status", "ACTIVE"},
    {"Progress", "12.5"},
    {"Address", "Internal Address: 10.0.0.2, Mac Address: fa:16"},
    {"Address", "Internal Address: 10.0.0.3, External Address: 1.2.3.4, Mac Address: fa:17"},
    {"Fault Code", "0"},
    {"Fault Date", "2026-11-03T10:00:00.000Z"},
    {"Fault Message", "m"},
    {"Fault Details", "d"},
    {"Last Health Update", "lu"},
    {"Health Reason", "r"},
    {"Health Status", "OK"},
    {"SRCs", "MainCode: A1\tTime Stamp: t1\nSubCode: A2\tTime Stamp: t2\nSubCode: A3\tTime Stamp: t3"},
    {"SRCs", ""},
};

// An instance of which the service says little.
constexpr char kBare[] = R"({"qvmInstanceID": "c-1", "serverName": "other", "creationDate": "2026-11-02T09:15:31Z"})";

// Detail rows for an instance that has only an id, a name and a creation time. Absent fields show
// "-", but Progress shows "0" and Last Updated the zero time; a creation time without a fraction
// gains ".000".
std::vector<std::pair<std::string, std::string>> BareRows(const std::string& id, const std::string& name) {
  return {{"ID", id},
          {"Name", name},
          {"CPU Cores", "-"},
          {"Memory", "-"},
          {"Processor Type", "-"},
          {"Networks", "-"},
          {"Disk Size", "-"},
          {"Volumes", "-"},
          {"Storage Type", "-"},
          {"Image", "-"},
          {"Created", "2026-11-02T09:15:31.000Z"},
          {"Last Updated", "0001-01-01T00:00:00.000Z"},
          {"Status", "-"},
          {"Progress", "0"}};
}

struct Sent {
  std::string method, target, body;
};

class InstanceCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    home.LogIn(kToken);
    home.Target(kCRN);
  }

  // No extra variables here; tests that need them call RunProcess themselves.
  ProcessResult Run(const std::vector<std::string>& args) {
    service.ClearRequests();
    return RunProcess(QI_EXECUTABLE, args, home.Environment({{"QCLOUD_LOCAL", "1"}}));
  }

  // The requests the last run sent, each checked for its credentials.
  std::vector<Sent> Requests() {
    // Credentials are checked with EXPECT, so a request missing a header is reported by its target
    // and the rest are still compared.
    std::vector<Sent> out;
    for (const auto& r : service.Requests()) {
      EXPECT_EQ(r.Header("Authorization"), std::string(kToken)) << r.target;
      EXPECT_EQ(r.Header("CRN"), kCRN) << r.target;
      out.push_back({r.method, r.target, r.body});
    }
    return out;
  }

  // The ASSERT on the count stops the comparison before indexing past either list; requests are
  // compared in the order sent.
  void ExpectSent(const std::vector<Sent>& want) {
    auto got = Requests();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].method, want[i].method) << i;
      EXPECT_EQ(got[i].target, want[i].target) << i;
      // An empty expected body means the request must have had no body at all.
      if (want[i].body.empty()) {
        EXPECT_EQ(got[i].body, "") << i;
      } else {
        // Bodies compare as JSON texts: same members, same order.
        auto value = json::Parse(got[i].body);
        ASSERT_TRUE(value) << got[i].body;
        EXPECT_EQ(json::Write(*value).value_or(""), want[i].body) << i;
      }
    }
  }

  FakeService service{8080};
  ConfigHome home;
};

// Missing names or hrefs show "-", and a null entry gives a row of three "-".
TEST_F(InstanceCommands, ListShortTable) {
  service.On("GET", kBase, 200,
             R"({"qvmInstances": [{"qvmInstanceID": "id-1", "serverName": "web", "href": "/h/1"},
                                  {"qvmInstanceID": "id-22"}, null]})");
  auto r = Run({"instances"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "Listing instances" + kAs +
                       Table({"ID", "Name", "Path"}, {{"id-1", "web", "/h/1"}, {"id-22", "-", "-"}, {"-", "-", "-"}}));
  ExpectSent({{"GET", kBase, ""}});

  // The second On for the same method and path makes the next run get an empty list, which prints
  // the headings alone.
  service.On("GET", kBase, 200, R"({"qvmInstances": []})");
  r = Run({"instances"});
  EXPECT_EQ(r.out, "Listing instances" + kAs + Table({"ID", "Name", "Path"}, {}));
}

// With --json the whole answer is wrapped in one member, "Payload", and indented by four spaces
// per level.
TEST_F(InstanceCommands, ListJSONIsTheWholeSuccessRecord) {
  service.On("GET", kBase, 200, R"({"qvmInstances": [{"qvmInstanceID": "id-1", "serverName": "web", "href": "/h/1"}]})");
  auto r = Run({"instances", "--json"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out.starts_with("{\n    \"Payload\": {\n        \"qvmInstances\": [\n            {\n")) << r.out;
  EXPECT_TRUE(r.out.ends_with("\n}\n")) << r.out;
  auto value = json::Parse(r.out);
  ASSERT_TRUE(value && value->is_object());
  ASSERT_EQ(value->object().size(), 1u);
  const json::Value* list = value->find("Payload")->find("qvmInstances");
  ASSERT_TRUE(list && list->is_array() && list->array().size() == 1);
  EXPECT_EQ(list->array()[0].find("qvmInstanceID")->text(), "id-1");
  EXPECT_EQ(list->array()[0].find("serverName")->text(), "web");
}

// A server's text can neither drive the terminal nor leak a credential into
// the trace: control characters are shown in tables, FAILED texts and trace
// dumps, and --json stays JSON's own escaping.
TEST_F(InstanceCommands, HostileServerTextIsShownHarmlessly) {
  const std::string evil = R"(web\u001b[2J\u001b]0;t\u0007\u202e)";
  const std::string shown = R"(web\x1b[2J\x1b]0;t\x07\u202e)";
  // The answer also carries a secret key containing an escaped quote and a comma before "TAIL",
  // and after the JSON some trailing bytes: a newline and an escape sequence.
  service.On("GET", kBase, 200,
             R"({"qvmInstances": [{"qvmInstanceID": "id-1", "serverName": ")" + evil + R"(", "href": "/h/1"}],
                 "cloudStorageSecretKey": "s3cr\",TAIL"})"
                 "\n\x1b]0;pwned\x07");  // read past, but traced
  // The environment is built here instead of through home.Environment, so trace output can be
  // turned on and colour turned off.
  auto r = RunProcess(QI_EXECUTABLE, {"instances"},
                      {{"VIDIZODE_CONFIG_HOME", home.path()}, {"QCLOUD_LOCAL", "1"}, {"VIDIZODE_COLOR", "false"},
                       {"VIDIZODE_TRACE", "true"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Listing instances" + kAs + Table({"ID", "Name", "Path"}, {{"id-1", shown, "/h/1"}}));
  // The trailing bytes reach the trace only in escaped form, and no raw ESC appears anywhere in
  // stderr.
  EXPECT_NE(r.err.find(R"(\x1b]0;pwned\x07)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  // "TAIL" lies past the secret's escaped quote, so its absence shows the whole value is hidden,
  // not just the part before the quote.
  EXPECT_EQ(r.err.find("TAIL"), std::string::npos);
  // substr(7) drops the seven characters of "Bearer ", so this checks that the token itself never
  // appears in the trace.
  EXPECT_EQ(r.err.find(std::string(kToken).substr(7)), std::string::npos);

  r = Run({"instances", "--json"});
  EXPECT_NE(r.out.find(R"("serverName": "web\u001b[2J\u001b]0;t\u0007)" "\u202e\""), std::string::npos) << r.out;

  // A failed listing whose description carries the same text shows it escaped inside the FAILED
  // text, with no raw ESC on stdout.
  service.On("GET", kBase, 500, R"({"code": 500, "description": ")" + evil + R"("})");
  r = Run({"instances"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Description:" + shown + " "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// The five entries are id-1 (full answer), gone (404), one with no id, one with an empty id, and
// id-2 (bare answer).
TEST_F(InstanceCommands, ListLongFetchesEachOverOneConnection) {
  service.On("GET", kBase, 200,
             R"({"qvmInstances": [{"qvmInstanceID": "id-1"}, {"qvmInstanceID": "gone"}, {"serverName": "no-id"},
                                  {"qvmInstanceID": ""}, {"qvmInstanceID": "id-2"}]})");
  service.On("GET", kBase + "/id-1", 200, kRich);
  service.On("GET", kBase + "/id-2", 200, kBare);
  service.On("GET", kBase + "/gone", 404, R"({"code": 404, "description": "qvm-instance does not exist"})");
  // Warnings name the entries that have an id and show "-" for the two without one; they come
  // before the table, in listing order.
  const std::string warnings =
      "Unable to fetch details for instance gone\nUnable to fetch details for instance -\n"
      "Unable to fetch details for instance -\n";

  auto r = Run({"instances", "--long"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Rows show what the detail answers hold, so id-2's row reads c-1, kBare's own id. Fault is "0"
  // for kRich's code 0 and "-" when the answer has no fault.
  EXPECT_EQ(r.out, "Listing instances" + kAs + warnings +
                       Table({"ID", "Name", "CPU Cores", "Memory", "Processor Type", "Networks", "Volumes", "Image",
                              "Status", "Fault"},
                             {{"id-1", "web", "0.5", "4", "shared", "n1, n2", "-", "img-1", "ACTIVE", "0"},
                              {"c-1", "other", "-", "-", "-", "-", "-", "-", "-", "-"}}));
  // The entries without an id, or with an empty one, are skipped: no request can name them.
  ExpectSent({{"GET", kBase, ""}, {"GET", kBase + "/id-1", ""}, {"GET", kBase + "/gone", ""}, {"GET", kBase + "/id-2", ""}});
  // Every request of the run came from the same client port, which is what shows that one
  // connection carried them all.
  std::set<int> ports;
  for (const auto& req : service.Requests()) ports.insert(req.remote_port);
  EXPECT_EQ(ports.size(), 1u) << "the requests of one run share one connection";

  r = Run({"instances", "--long", "--json"});
  EXPECT_EQ(r.exit_code, 0);
  // With --json the warnings still come first on stdout, with no progress line, and the JSON array
  // of detail answers follows in listing order.
  ASSERT_TRUE(r.out.starts_with(warnings + "[\n    {\n")) << r.out;
  auto value = json::Parse(r.out.substr(warnings.size()));
  ASSERT_TRUE(value && value->is_array());
  ASSERT_EQ(value->array().size(), 2u);
  EXPECT_EQ(value->array()[0].find("qvmInstanceID")->text(), "id-1");
  EXPECT_EQ(value->array()[1].find("qvmInstanceID")->text(), "c-1");

  // Every detail request fails: headings only, or an empty array.
  service.On("GET", kBase + "/*", 500, R"({"code": 500})");
  // With every detail failing, each of the five entries gets a warning, id-1 and id-2 included,
  // and the array is empty.
  r = Run({"instances", "--long", "--json"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            "Unable to fetch details for instance id-1\nUnable to fetch details for instance gone\n"
            "Unable to fetch details for instance -\nUnable to fetch details for instance -\n"
            "Unable to fetch details for instance id-2\n[]\n");
}

// The show request is kRich's id under kBase, and --json prints the answer object indented by four
// spaces.
TEST_F(InstanceCommands, ShowOneInstance) {
  service.On("GET", kBase + "/id-1", 200, kRich);
  auto r = Run({"instance", "id-1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting instance id-1" + kAs + Detail(kRichRows));
  ExpectSent({{"GET", kBase + "/id-1", ""}});

  // The --json option is also accepted before the id.
  r = Run({"instance", "--json", "id-1"});
  EXPECT_EQ(r.exit_code, 0);
  auto value = json::Parse(r.out);
  ASSERT_TRUE(value && value->is_object()) << r.out;
  EXPECT_TRUE(r.out.starts_with("{\n    \"")) << r.out;
  EXPECT_EQ(value->find("qvmInstanceID")->text(), "id-1");
  EXPECT_EQ(value->find("processors")->text(), "0.5");

  // A name that needs escaping stays one path segment.
  service.On("GET", kBase + "/*", 200, kBare);
  // The id is sent percent-escaped, so "/.." stays inside one path segment instead of moving up a
  // level.
  r = Run({"instance", "a b/.."});
  EXPECT_EQ(r.exit_code, 0);
  ExpectSent({{"GET", kBase + "/a%20b%2F..", ""}});
}

// Each failure exits 1 and writes everything to stdout, leaving stderr empty. The FAILED text
// names the method and the path template, the status, the operation's name and the answer's Code,
// Description, Error and Message, missing members as 0 or empty. A 500 whose description mentions
// 401 is still reported as a 500.
TEST_F(InstanceCommands, FailedRequests) {
  const std::string get_path = "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}]";
  struct Case {
    std::vector<std::string> args;
    std::string method, pattern;
    int status;
    std::string body, out;
  } cases[] = {
      {{"instance", "x"}, "GET", kBase + "/x", 404,
       R"({"code": 404, "description": "qvm-instance does not exist", "error": "not found"})",
       "Getting instance x" + kAs +
           Failed(get_path + "[404] qcloudQvminstancesGetNotFound  &{Code:404 Description:qvm-instance does not exist "
                             "Error:not found Message:}")},
      {{"instances"}, "GET", kBase, 500, R"({"code": 500, "description": "token 401 expired"})",
       "Listing instances" + kAs +
           Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances][500] "
                  "qcloudQvminstancesGetallInternalServerError  &{Code:500 Description:token 401 expired Error: "
                  "Message:}")},
      {{"instances", "--json"}, "GET", kBase, 401, R"({"error": "unauthorized"})", kRelogin},
      {{"instance-delete", "x"}, "DELETE", kBase + "/x", 401, "", "Deleting instance x" + kAs + kRelogin},
      {{"instance-start", "x"}, "POST", kBase + "/x/action", 500, R"({"message": "busy"})",
       "Performing action start for instance x" + kAs +
           Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/action][500] "
                  "qcloudQvminstancesActionPostInternalServerError  &{Code:0 Description: Error: Message:busy}")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    service.ClearRoutes();
    service.On(c.method, c.pattern, c.status, c.body);
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  // A status the operation does not declare.
  service.ClearRoutes();
  // A status the operation does not declare still prints FAILED on stdout, naming the status in
  // the form "(status 503)".
  service.On("GET", kBase + "/x", 503, "{}");
  auto r = Run({"instance", "x", "--json"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.starts_with("FAILED\n")) << r.out;
  EXPECT_NE(r.out.find("(status 503)"), std::string::npos) << r.out;
}

// Every check fails before any request: a missing id, an extra argument or an empty id; a network
// given as only a space counts as missing. Replicants need a scheme, and a capture to cloud
// storage needs its four storage options.
TEST_F(InstanceCommands, ArgumentAndOptionChecksSendNothing) {
  const std::string id = "Instance ID is required";
  const std::string required = "image-id, memory, network-id, processors, and processor-type are required.";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"instance"}, id},
      {{"instance", "a", "b"}, id},
      {{"instance-delete"}, id},
      {{"instance-delete", ""}, id},
      {{"instance-start"}, id},
      {{"instance-stop", "a", "b"}, id},
      {{"instance-hard-reboot"}, id},
      {{"instance-soft-reboot"}, id},
      {{"instance-get-console"}, id},
      {{"instance-capture", "--destination", "image-catalog", "--name", "n"}, id},
      {{"instance-update", "--name", "n"}, "Instance ID is required."},
      {{"instance-create", "--image", "i", "--network", "n"}, "Instance name is required."},
      {{"instance-create", "vm", "--network", "n"}, required},
      {{"instance-create", "vm", "--image", "i", "--network", " "}, required},
      {{"instance-create", "vm", "--image", "i", "--network", "n", "--replicants", "2"},
       "You must specify both replicant count and replicant scheme."},
      {{"instance-update", "x", "--memory", "0"}, "Please pass at least one parameter to update."},
      {{"instance-capture", "x", "--name", "n"}, "destination and name are required."},
      {{"instance-capture", "x", "--destination", "both", "--name", "n", "--access-key", "a", "--secret-key", "s",
        "--image-path", "p"},
       "You must specify access-key, secret-key, region, and image-path when destination includes cloud-storage."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, Failed(c.message));
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(service.Requests().empty());
  }
  // Commands without --json refuse it before anything runs.
  for (const std::string command : {"instance-delete", "instance-stop", "instance-capture"}) {
    // Passing --json to a command without it fails on stderr, before the progress line and before
    // any request.
    auto r = Run({command, "x", "--json"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out.find("under account"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, Failed("option provided but not defined: --json"));
    EXPECT_TRUE(service.Requests().empty());
  }
}

// The handler reads status by reference each time it answers, so changing status between runs
// changes the answer without a new route. The answer is a list of two bare instances, so each
// message and detail block is printed twice.
TEST_F(InstanceCommands, CreateSendsTheBodyAndShowsEveryInstance) {
  int status = 202;
  service.On("POST", kBase, [&status](const RecordedRequest&) {
    return Json(status, std::string("[") + kBare + ", " + kBare + "]");
  });
  // Every create body carries these licences, all false.
  const std::string licences = R"("softwareLicenses":{"radoXQT":false,"radoVZD":false,"radoJRW":false,"radoFYN":false})";
  auto r = Run({"instance-create", "vm1", "--image", "img-1", "--network", "net-1 10.0.0.9", "--network", "net-2"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = Detail(BareRows("c-1", "other"));
  EXPECT_EQ(r.out, "Creating instance vm1" + kAs + "Instance vm1 accepted.\n" + shown + "Instance vm1 accepted.\n" + shown);
  // Options not given are sent with defaults: memory 2, processors 1, procType dedicated, sysType
  // r611, networkIDs null and an empty volumeIDs list.
  ExpectSent({{"POST", kBase,
               R"({"imageID":"img-1","memory":2,"networkIDs":null,"networks":[{"ipAddress":"10.0.0.9","networkID":"net-1"},)"
               R"({"networkID":"net-2"}],"procType":"dedicated","processors":1,"serverName":"vm1",)" +
                   licences + R"(,"sysType":"r611","volumeIDs":[]})"}});

  // A 202 answer reads "accepted", a 201 answer "created", and a 200 answer "already exists", with
  // the instance's creation time.
  status = 201;
  r = Run({"instance-create", "vm1", "--image", "img-1", "--network", "net-1"});
  EXPECT_EQ(r.out, "Creating instance vm1" + kAs + "Instance vm1 created.\n" + shown + "Instance vm1 created.\n" + shown);

  status = 200;
  r = Run({"instance-create", "vm1", "--image", "img-1", "--network", "net-1"});
  const std::string exists = "Instance vm1 already exists, created on 2026-11-02T09:15:31.000Z.\n";
  EXPECT_EQ(r.out, "Creating instance vm1" + kAs + exists + shown + exists + shown);

  r = Run({"instance-create", "vm1", "--image", "img-1", "--network", "net-1", "--json"});
  EXPECT_EQ(r.exit_code, 0);
  auto value = json::Parse(r.out);
  ASSERT_TRUE(value && value->is_array()) << r.out;
  EXPECT_EQ(value->array().size(), 2u);
  EXPECT_TRUE(r.out.starts_with("[\n    {\n")) << r.out;

  // This fixed 409 route replaces the handler, and its failure shows Code 0 because the answer has
  // no code.
  service.On("POST", kBase, 409, R"({"description": "exists"})");
  r = Run({"instance-create", "vm1", "--image", "img-1", "--network", "net-1"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Creating instance vm1" + kAs +
                       Failed("[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances][409] "
                              "qcloudQvminstancesPostConflict  &{Code:0 Description:exists Error: Message:}"));
}

// Only the options given are sent. The answer's fields are shown, with memory shown as "0" when
// the answer lacks it and statusUrl shown as the Status.
TEST_F(InstanceCommands, Update) {
  service.On("PUT", kBase + "/x", 202,
             R"({"serverName": "new", "processors": 2, "procType": "capped", "statusUrl": "/status/1"})");
  auto r = Run({"instance-update", "x", "--name", "new"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Updating instance x" + kAs +
                       Detail({{"Name", "new"},
                               {"CPU Cores", "2"},
                               {"Processor Type", "capped"},
                               {"Memory", "0"},
                               {"Status", "/status/1"}}));
  ExpectSent({{"PUT", kBase + "/x", R"({"serverName":"new"})"}});

  // Numbers are sent as written: memory 8 as an integer and processors as 0.5.
  r = Run({"instance-update", "x", "--memory", "8", "--processors", "0.5", "--processor-type", "shared", "--json"});
  EXPECT_EQ(r.exit_code, 0);
  ExpectSent({{"PUT", kBase + "/x", R"({"memory":8,"procType":"shared","processors":0.5})"}});
  auto value = json::Parse(r.out);
  ASSERT_TRUE(value && value->is_object()) << r.out;
  EXPECT_EQ(value->find("statusUrl")->text(), "/status/1");
  EXPECT_TRUE(r.out.starts_with("{\n    \"")) << r.out;
}

TEST_F(InstanceCommands, DeleteAndActions) {
  service.On("DELETE", kBase + "/*", 200, "{}");
  service.On("POST", kBase + "/*/action", 200, "{}");
  auto r = Run({"instance-delete", "x"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Deleting instance x" + kAs + "OK\nInstance x is deleted.\n");
  ExpectSent({{"DELETE", kBase + "/x", ""}});

  struct Case {
    std::string command, word;
  } cases[] = {{"instance-start", "start"},
               {"instance-stop", "stop"},
               {"instance-hard-reboot", "hard-reboot"},
               {"instance-soft-reboot", "soft-reboot"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    r = Run({c.command, "x"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Performing action " + c.word + " for instance x" + kAs + "OK\nAction " + c.word +
                         " complete for instance x.\n");
    // Each action is one POST to ".../x/action" whose body names the action by the command's word.
    ExpectSent({{"POST", kBase + "/x/action", R"({"action":")" + c.word + "\"}"}});
  }
}

// A 202 answer and a 200 answer print the same "capture has started" message. Without
// cloud-storage the access key is not sent, and captureVolumeIDs is an empty list when no volumes
// are given.
TEST_F(InstanceCommands, Capture) {
  int status = 202;
  service.On("POST", kBase + "/x/capture", [&status](const RecordedRequest&) { return Json(status, ""); });
  auto r = Run({"instance-capture", "x", "--destination", "image-catalog", "--name", "img", "--access-key", "a"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Capturing instance x" + kAs + "OK\nInstance x capture has started.\n");
  ExpectSent({{"POST", kBase + "/x/capture",
               R"({"captureDestination":"image-catalog","captureName":"img","captureVolumeIDs":[]})"}});

  status = 200;
  // "v1 v2" is split on the space into two volume ids, and the cloud-storage options are sent
  // under their cloudStorage names.
  r = Run({"instance-capture", "x", "--destination", "cloud-storage", "--name", "img", "--volumes", "v1 v2",
           "--access-key", "a", "--secret-key", "s", "--region", "r", "--image-path", "p"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Capturing instance x" + kAs + "OK\nInstance x capture has started.\n");
  ExpectSent({{"POST", kBase + "/x/capture",
               R"({"captureDestination":"cloud-storage","captureName":"img","captureVolumeIDs":["v1","v2"],)"
               R"("cloudStorageAccessKey":"a","cloudStorageImagePath":"p","cloudStorageRegion":"r",)"
               R"("cloudStorageSecretKey":"s"})"}});
}

// The console request has no body, and an answer without consoleURL shows "-".
TEST_F(InstanceCommands, Console) {
  service.On("POST", kBase + "/*/console", 201, R"({"consoleURL": "https://console/1"})");
  auto r = Run({"instance-get-console", "my-vm"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting console for instance my-vm" + kAs +
                       Detail({{"Name", "my-vm"}, {"Console URL", "https://console/1"}}));
  ExpectSent({{"POST", kBase + "/my-vm/console", ""}});

  r = Run({"instance-get-console", "my-vm", "--json"});
  EXPECT_EQ(r.out, "{\n    \"consoleURL\": \"https://console/1\"\n}\n");

  service.On("POST", kBase + "/*/console", 201, "{}");
  r = Run({"instance-get-console", "my-vm"});
  EXPECT_EQ(r.out, "Getting console for instance my-vm" + kAs + Detail({{"Name", "my-vm"}, {"Console URL", "-"}}));
}

// The fake service's demo answers, as scripts/demo shows them: a create or
// an update answers with what it was asked for.
TEST_F(InstanceCommands, DemoAnswersFollowTheRequest) {
  service.ClearRoutes();
  // Two demo instances, which the test reaches as DemoServerID(0) and DemoServerID(1); the target
  // moves to the demo's cloud instance so paths match.
  AddDemoInstanceRoutes(service, 2);
  home.Target(std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::");
  const std::string base = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/qvm-instances/";

  // The update answer shows the names and values it was asked for; the fields not sent keep the
  // demo instance's own values, and Status is the instance's path.
  const std::string first = DemoServerID(0);
  auto r = Run({"instance-update", first, "--name", "renamed", "--memory", "8"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Updating instance " + first + kAs +
                       Detail({{"Name", "renamed"},
                               {"CPU Cores", "1"},
                               {"Processor Type", "dedicated"},
                               {"Memory", "8"},
                               {"Status", base + first}}));
  // The JSON answer keeps memory 4 and the server name unchanged and takes the new processors and
  // processor type.
  r = Run({"instance-update", DemoServerID(1), "--processors", "0.25", "--processor-type", "capped", "--json"});
  EXPECT_EQ(r.out, "{\n    \"memory\": 4,\n    \"pinPolicy\": \"none\",\n    \"procType\": \"capped\",\n"
                   "    \"processors\": 0.25,\n    \"serverName\": \"demo-server-00001\",\n"
                   "    \"statusUrl\": \"" + base + DemoServerID(1) + "\"\n}\n");

  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> names;
    std::string image, processors, memory, type, system, networks, volumes;
  };
  // Two replicants with the "prefix" scheme are expected as "1-web" and "2-web". The expected
  // volumeIDs for srv1 is ["vol-1002"], though that command names no volume.
  const std::vector<Case> cases = {
      {{"srv1", "--image", "img-7b2c1d", "--network", "net-0001", "--memory", "4", "--processors", "1",
        "--processor-type", "shared"},
       {"srv1"}, "img-7b2c1d", "1", "4", "shared", "r611", R"(["net-0001"])", R"(["vol-1002"])"},
      {{"web", "--image", "img-3e9a40", "--network", "net-0002 10.20.0.50", "--network", "net-0003", "--memory",
        "2.5", "--processors", "0.25", "--processor-type", "capped", "--volumes", "vol-2000 vol-2001", "--sys-type",
        "t404", "--replicants", "2", "--replicant-scheme", "prefix"},
       {"1-web", "2-web"}, "img-3e9a40", "0.25", "2.5", "capped", "t404", R"(["net-0002","net-0003"])",
       R"(["vol-2000","vol-2001"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = {"instance-create"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    r = Run(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("Creating instance " + c.args[0] + kAs + "Instance " + c.args[0] + " created.\n"))
        << r.out;
    // The same create, run again with --json, so the made instances can be checked field by field.
    args.push_back("--json");
    r = Run(args);
    auto made = json::Parse(r.out);
    ASSERT_TRUE(made && made->is_array()) << r.out;
    ASSERT_EQ(made->array().size(), c.names.size()) << r.out;
    for (size_t i = 0; i < c.names.size(); ++i) {
      const json::Value& m = made->array()[i];
      // Each value is written back as JSON, so strings keep their quotes, numbers compare as
      // written (such as 2.5), and a missing key gives "".
      auto text = [&m](const char* key) {
        const json::Value* v = m.find(key);
        return v ? json::Write(*v).value_or("") : "";
      };
      EXPECT_EQ(text("serverName"), "\"" + c.names[i] + "\"");
      EXPECT_EQ(text("imageID"), "\"" + c.image + "\"");
      EXPECT_EQ(text("processors"), c.processors);
      EXPECT_EQ(text("memory"), c.memory);
      EXPECT_EQ(text("procType"), "\"" + c.type + "\"");
      EXPECT_EQ(text("sysType"), "\"" + c.system + "\"");
      EXPECT_EQ(text("networkIDs"), c.networks);
      EXPECT_EQ(text("volumeIDs"), c.volumes);
      EXPECT_EQ(text("status"), R"("BUILD")");
    }
  }
}

}  // namespace
}  // namespace qi::tests::e2e
