// The network commands of the built executable against the fake service on
// 127.0.0.1:8080 with its demo networks, run as the host runs them: an
// isolated configuration home with a logged-in account and the demo service
// instance targeted, a cleared environment and QCLOUD_LOCAL.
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

// The same token goes into the host file through LogIn and must come back unchanged in every
// request's Authorization header, which Sent checks.
constexpr char kToken[] =
    "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
// The target written to the plug-in's store; Sent expects it verbatim in each request's CRN
// header.
const std::string kCRN = std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::";
// The networks collection of the demo instance on the fake service: the listing's Address column
// and every expected request target are built on it.
const std::string kBase = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/networks";
// The end of each progress line; the account name is the one LogIn writes into the host file.
const std::string kAs = " under account Demo Account as user dev@example.com...\n";

using plugin::commands::testing::Detail;
using plugin::commands::testing::Failed;
using plugin::commands::testing::Table;

class NetworkCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start fails when the port is already held; PortTaken then names the port's holder where it
    // can be found, so the failure says why and not only that it happened.
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    AddDemoNetworkRoutes(service);
    home.LogIn(kToken);
    home.Target(kCRN);
  }

  ProcessResult Run(const std::vector<std::string>& args) {
    // The log is cleared first, so Sent and Requests report only the requests of this run.
    service.ClearRequests();
    return RunProcess(QI_EXECUTABLE, args, home.Environment({{"QCLOUD_LOCAL", "1"}}));
  }

  // Method, target and body of each request of the last run, each checked
  // for its credentials.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& r : service.Requests()) {
      EXPECT_EQ(r.Header("Authorization"), std::string(kToken)) << r.target;
      EXPECT_EQ(r.Header("CRN"), kCRN) << r.target;
      // A request with no body shows as its method and target alone, e.g. "GET " + kBase for the
      // short listing.
      out.push_back(r.method + " " + r.target + (r.body.empty() ? "" : " " + r.body));
    }
    return out;
  }

  FakeService service{8080};
  ConfigHome home;
};

// The detail rows of net-0003, shared by the get, by the create of an existing name and, with the
// Gateway row at index 7 replaced, by the update.
const std::vector<std::pair<std::string, std::string>> kPublicRows = {
    {"ID", "net-0003"},
    {"Name", "demo-public"},
    {"Type", "pub-vlan"},
    {"VLAN", "2001"},
    {"CIDR Block", "172.31.10.0/29"},
    {"IP Range", "[172.31.10.2    172.31.10.6    ]"},
    {"Public IP Range", "[203.0.113.10   203.0.113.14   ]"},
    {"Gateway", "172.31.10.1"},
    {"DNS", "192.0.2.53"},
};

TEST_F(NetworkCommands, ListingsAndDetails) {
  auto r = Run({"networks"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "Listing networks" + kAs +
                       Table({"ID", "Name", "Address"}, {{"net-0001", "demo-private", kBase + "/net-0001"},
                                                         {"net-0002", "demo-backend", kBase + "/net-0002"},
                                                         {"net-0003", "demo-public", kBase + "/net-0003"}}));
  // The short listing takes one request, for the collection alone.
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET " + kBase});

  r = Run({"networks", "--long"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Listing networks" + kAs +
                Table({"ID", "Name", "Type", "VLAN", "CIDR Block", "IP Range", "Public IP Range", "Gateway", "DNS"},
                      {{"net-0001", "demo-private", "vlan", "101", "192.168.0.0/16",
                        "[192.168.0.2    192.168.249.254]", "-", "192.168.0.1", "192.0.2.53, 198.51.100.53"},
                       {"net-0002", "demo-backend", "vlan", "102", "10.20.0.0/24",
                        "[10.20.0.10     10.20.0.99     ][10.20.0.200    10.20.0.250    ]", "-", "10.20.0.1",
                        "10.20.0.53"},
                       {"net-0003", "demo-public", "pub-vlan", "2001", "172.31.10.0/29",
                        "[172.31.10.2    172.31.10.6    ]", "[203.0.113.10   203.0.113.14   ]", "172.31.10.1",
                        "192.0.2.53"}}));
  // The long listing adds one GET per network, in the listing's order, to fill its extra columns.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"GET " + kBase, "GET " + kBase + "/net-0001",
                                              "GET " + kBase + "/net-0002", "GET " + kBase + "/net-0003"}));

  r = Run({"network", "net-0003"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting Network net-0003" + kAs + Detail(kPublicRows));

  // An unknown id: the service's 404 is printed on standard output as a failure naming the
  // endpoint and its declared error type, and the run ends with status 1.
  r = Run({"network", "net-0009"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Getting Network net-0009" + kAs +
                       Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][404] "
                              "qcloudNetworksGetNotFound  &{Code:404 Description:network does not exist "
                              "Error:not found Message:}"));
  EXPECT_EQ(r.err, "");
}

TEST_F(NetworkCommands, ChangesSendTheirBodies) {
  auto r = Run({"network-create-private", "lab", "--cidr-block", "10.9.0.0/24", "--ip-range", "10.9.0.2-10.9.0.9",
                "--dns-servers", "10.9.0.53", "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("{\n    \"cidr\": \"10.9.0.0/24\",\n")) << r.out;
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        "POST " + kBase +
                        R"( {"cidr":"10.9.0.0/24","dnsServers":["10.9.0.53"],"ipAddressRanges":[{"endingIPAddress":)"
                        R"("10.9.0.9","startingIPAddress":"10.9.0.2"}],"name":"lab","type":"vlan"})"
                        "\n"});

  r = Run({"network-create-public", "demo-public"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // A name the demo already has is reported with that network's details instead of failing.
  EXPECT_EQ(r.out, "Creating network demo-public" + kAs + "Network demo-public already exists.\n" + Detail(kPublicRows));

  r = Run({"network-update", "net-0003", "--gateway", "172.31.10.6"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  auto rows = kPublicRows;
  rows[7].second = "172.31.10.6";
  EXPECT_EQ(r.out, "Updating network net-0003" + kAs + Detail(rows));
  // Options not given go as null members beside the gateway.
  EXPECT_EQ(Sent(), std::vector<std::string>{"PUT " + kBase +
                                             "/net-0003 {\"dnsServers\":null,\"gateway\":\"172.31.10.6\","
                                             "\"ipAddressRanges\":null}\n"});

  r = Run({"network-delete", "net-0002"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Deleting network net-0002" + kAs + "OK\nNetwork ID net-0002 is deleted.\n");
}

TEST_F(NetworkCommands, FailuresEndWithStatusOne) {
  // A malformed range is refused before anything is printed or sent.
  auto r = Run({"network-create-private", "lab", "--cidr-block", "10.9.0.0/24", "--ip-range", "10.9.0.2"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, Failed("Error while updating network: provide a range of IP addresses \"startIP-endIP\"."));
  EXPECT_TRUE(service.Requests().empty());

  // A status the deletion does not declare, with its own Failed line first.
  r = Run({"network-delete", "net-0009"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, Failed("Failed to delete network."));
  // The undeclared 404 shows as the generic mismatch message, with the empty body as {}; the
  // command's own Failed line is on standard error.
  EXPECT_EQ(r.out, "Deleting network net-0009" + kAs +
                       Failed("response status code does not match any response statuses defined for this endpoint "
                              "in the swagger spec (status 404): {}"));
}

}  // namespace
}  // namespace qi::tests::e2e
