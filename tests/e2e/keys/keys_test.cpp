// The SSH-key and owner commands of the built executable against the fake
// service on 127.0.0.1:8080, run as the host runs them: an isolated
// configuration home with a logged-in account and a targeted service
// instance, a cleared environment and QCLOUD_LOCAL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

// Runs the keys, key-create, key-update, key-delete, region-owner, instance-owner and host-owner
// commands end to end against canned replies registered on the fake service, and compares exit
// code and standard output with text built by the harness's Table, Detail and Failed helpers. Run
// clears the service's recorded requests before each launch, so Sent afterwards lists only that
// run's requests and checks each one for the logged-in token and the expected CRN header. The 401
// run in the delete test relies on a later On for the same method and path taking precedence over
// an earlier one.
constexpr char kToken[] = "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::";
// The key path is scoped by the account acc-1 taken from kCRN, not by the cloud instance, and the
// customer run shows it stays acc-1 when the target changes.
const std::string kKeys = "/qcloud/v1/tenants/acc-1/sshkeys";
// Shared tail of every progress line, after the command-specific opening such as "Listing keys".
const std::string kAs = " under account Demo Account as user dev@example.com...\n";

using plugin::commands::testing::Detail;
using plugin::commands::testing::Failed;
using plugin::commands::testing::Table;

class KeyAndOwnerCommands : public ::testing::Test {
 protected:
  // Each test gets a fresh service and a fresh home logged in with kToken and targeted at kCRN; if
  // port 8080 is busy, the ASSERT ends the test with PortTaken's message.
  void SetUp() override {
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    home.LogIn(kToken);
    home.Target(kCRN);
  }

  // more is taken by value, so appending QCLOUD_LOCAL after the caller's variables leaves the
  // caller's list untouched.
  ProcessResult Run(const std::vector<std::string>& args, Env more = {}) {
    service.ClearRequests();
    more.emplace_back("QCLOUD_LOCAL", "1");
    return RunProcess(QI_EXECUTABLE, args, home.Environment(more));
  }

  // Method, target and body of each request of the last run, each checked for
  // the run's credentials.
  std::vector<std::string> Sent(const std::string& crn = kCRN) {
    std::vector<std::string> out;
    for (const auto& r : service.Requests()) {
      EXPECT_EQ(r.Header("Authorization"), std::string(kToken)) << r.target;
      EXPECT_EQ(r.Header("CRN"), crn) << r.target;
      // A bodiless request reads as "GET /qcloud/v1/tenants/acc-1/sshkeys", and a request with a
      // body gets the body after one more space.
      out.push_back(r.method + " " + r.target + (r.body.empty() ? "" : " " + r.body));
    }
    return out;
  }

  FakeService service{8080};
  ConfigHome home;
};

TEST_F(KeyAndOwnerCommands, KeysOfTheLoggedInAccountAlsoForACustomer) {
  service.On("GET", kKeys, 200, R"({"sshKeys": [{"name": "laptop", "sshKey": "ssh-rsa AAAA u@h"}, {"name": "ci"}]})");
  auto r = Run({"keys"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The second key has no sshKey field and shows as "-" in the table.
  EXPECT_EQ(r.out, "Listing keys" + kAs + Table({"Name", "Key"}, {{"laptop", "ssh-rsa AAAA u@h"}, {"ci", "-"}}));
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET " + kKeys});

  // In customer-account mode the target is the customer's, the keys still
  // the logged-in account's.
  const std::string customer = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/cust-9:cloud-9::";
  home.Target(customer);
  r = Run({"keys", "--json"}, {{"CUST_ACCT_ID", "cust-9"}});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // In JSON output the same missing field becomes null, with four-space indentation.
  EXPECT_EQ(r.out, "[\n    {\n        \"name\": \"laptop\",\n        \"sshKey\": \"ssh-rsa AAAA u@h\"\n    },\n"
                   "    {\n        \"name\": \"ci\",\n        \"sshKey\": null\n    }\n]\n");
  // The CRN header now carries the customer's CRN, while the path still names acc-1.
  EXPECT_EQ(Sent(customer), std::vector<std::string>{"GET " + kKeys});
}

TEST_F(KeyAndOwnerCommands, CreateTellsANewKeyFromAnExistingOne) {
  // status is captured by reference, so setting it later changes the reply without registering it
  // again.
  int status = 201;
  service.On("POST", kKeys, [&status](const RecordedRequest&) {
    // The reply's key differs from the one sent, so the printed table proves it shows the server's
    // answer.
    return Json(status, R"({"name": "k 1", "sshKey": "ssh-rsa SERVER", "creationDate": "2026-11-02T09:15:31Z"})");
  });
  auto r = Run({"key-create", "k 1", "--key", "ssh-rsa A <b>&c"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string table = Table({"Name", "Key"}, {{"k 1", "ssh-rsa SERVER"}});
  EXPECT_EQ(r.out, "Creating key k 1" + kAs + "Key k 1 created.\n" + table);
  // The body goes out as compact JSON ending in a newline, with <, > and & left unescaped.
  EXPECT_EQ(Sent(), std::vector<std::string>{"POST " + kKeys + R"( {"name":"k 1","sshKey":"ssh-rsa A <b>&c"})" + "\n"});

  // The same reply with 200 instead of 201 makes the command say the key already exists.
  status = 200;
  r = Run({"key-create", "k 1", "--key", "ssh-rsa A"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Creating key k 1" + kAs + "Key k 1 already exists.\n" + table);
}

TEST_F(KeyAndOwnerCommands, UpdateAndDeleteNameTheKeyInThePath) {
  // The trailing * lets one reply serve any key name in the path.
  service.On("PUT", kKeys + "/*", 200, R"({"name": "new", "sshKey": "ssh-rsa N"})");
  service.On("DELETE", kKeys + "/*", 200, "");
  auto r = Run({"key-update", "old/1", "--new-name", "new", "--new-key", "ssh-rsa N"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Updating key old/1" + kAs + "Key old/1 updated as new.\n" +
                       Table({"Name", "Key"}, {{"new", "ssh-rsa N"}}));
  // The slash in "old/1" is sent as %2F, so the name stays a single path segment.
  EXPECT_EQ(Sent(),
            std::vector<std::string>{"PUT " + kKeys + R"(/old%2F1 {"name":"new","sshKey":"ssh-rsa N"})" + "\n"});

  r = Run({"key-delete", "old/1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Deleting key old/1" + kAs + "OK\nKey old/1 is deleted.\n");
  EXPECT_EQ(Sent(), std::vector<std::string>{"DELETE " + kKeys + "/old%2F1"});

  // Replaces the earlier DELETE reply; a 401 gives exit code 1 and the log-in-again message.
  service.On("DELETE", kKeys + "/*", 401, "");
  r = Run({"key-delete", "old"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Deleting key old" + kAs +
                       Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging "
                              "into the CLI again."));
}

// The region comes from kCRN (xq-west-2), so only os-w of the listed openstacks is queried
// further.
TEST_F(KeyAndOwnerCommands, OwnersFromTheRegistryOfTheTargetedRegion) {
  service.On("GET", "/broker/v1/openstacks", 200,
             R"({"openStacks": [{"id": "os-e", "region": "xq-east-1"}, {"id": "os-w", "region": "xq-west-2"}]})");
  const std::string server = R"({"qvmInstanceID": "i-1", "qvmName": "web", "owner": {"email": "o@example.com",)"
                             R"( "isKvoer": false, "glintbaseIDs": ["g1"]}})";
  service.On("GET", "/broker/v1/openstacks/os-w", 200,
             R"({"region": "xq-west-2", "hosts": [{"hostname": "h1", "qvmInstances": [)" + server + "]}]}");
  service.On("GET", "/broker/v1/openstacks/os-w/servers/i-1", 200, server);

  auto r = Run({"region-owner"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting owner information for qvm instances on region xq-west-2" + kAs +
                       Detail({{"Hostname", "h1"}}) +
                       Table({"ID", "Name", "Email", "IsKvoer", "Glintbase IDs"},
                             {{"i-1", "web", "o@example.com", "false", "g1"}}));
  // region-owner takes owners from the openstack's host listing and never calls the per-server
  // path.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"GET /broker/v1/openstacks", "GET /broker/v1/openstacks/os-w"}));

  r = Run({"instance-owner", "i-1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting owner information for instance i-1" + kAs +
                       Detail({{"QVM Instance ID", "i-1"},
                               {"QVM Name", "web"},
                               {"Email", "o@example.com"},
                               {"IsKvoer", "false"},
                               {"Glintbase IDs", "g1"}}));

  // A failed listing: each command words it its own way.
  service.On("GET", "/broker/v1/openstacks", 500, R"({"description": "down"})");
  // Error text as the command renders the failed listing, status code and decoded reply body
  // included.
  const std::string error =
      "[GET /broker/v1/openstacks][500] serviceBrokerOpenstacksGetInternalServerError  &{Code:0 Description:down "
      "Error: Message:}";
  r = Run({"instance-owner", "i-1", "--json"});
  EXPECT_EQ(r.exit_code, 1);
  // instance-owner's wording puts two spaces before the error text, while host-owner's wording
  // names the region.
  EXPECT_EQ(r.out, Failed("failed getting openstacks:  " + error));
  r = Run({"host-owner", "h1", "--json"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, Failed("failed finding openstack id for region xq-west-2: " + error));
}

}  // namespace
}  // namespace qi::tests::e2e
