// The volume and storage-type commands of the built executable against the
// fake service's demo answers on 127.0.0.1:8080, run as the host runs them:
// an isolated configuration home with a logged-in account and the demo cloud
// instance targeted, a cleared environment and QCLOUD_LOCAL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

using plugin::commands::testing::Detail;
using plugin::commands::testing::Failed;
using plugin::commands::testing::Table;

// The token the configuration home is logged in with; each request for the cloud instance must
// carry it back unchanged as its Authorization header.
constexpr char kToken[] = "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
// Targets the demo cloud instance in region xq-west-2; requests carry it whole as their CRN
// header, and the storage-types heading names the same region.
const std::string kCRN = std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::";
// The volume collection of the demo cloud instance; a listing's Address column is this path, "/"
// and the id, e.g. kVolumes + "/vol-2000".
const std::string kVolumes = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/volumes";
// The tail of every progress line of a command that uses the login; storage-types uses none, so
// its line ends at the region instead.
const std::string kAs = " under account Demo Account as user dev@example.com...\n";
// The column headers of a --long listing, in the order they are printed.
const std::vector<std::string> kLong = {"ID",      "Name",    "Profile",   "Status",  "Size",
                                        "Created", "Updated", "Shareable", "Bootable"};
// Every volume shown in these tests, a freshly created one too, carries these two dates.
const std::string kCreated = "2026-11-02T09:14:02.000Z";
const std::string kUpdated = "2026-12-01T08:00:00.000Z";

// Each test gets its own fake service on port 8080 and its own configuration home, logged in and
// targeted before the test body runs.
class VolumeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the volume routes are added, so the storage-types answer the last test reads must come
    // from them as well.
    AddDemoVolumeRoutes(service);
    // A failed start ends the test, giving what loopback::PortTaken reports on port 8080 as the
    // likely reason.
    ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
    home.LogIn(kToken);
    home.Target(kCRN);
  }

  // Clears the recorded requests first, so Requests() afterwards holds only this command's: one
  // for a volume show, three for a --long listing.
  ProcessResult Run(const std::vector<std::string>& args) {
    service.ClearRequests();
    return RunProcess(QI_EXECUTABLE, args, home.Environment({{"QCLOUD_LOCAL", "1"}}));
  }

  FakeService service{8080};
  ConfigHome home;
};

TEST_F(VolumeCommands, ListingsOfTheCloudInstanceAndOfOneServer) {
  auto r = Run({"volumes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::vector<std::string>> rows;
  // One boot volume per demo server 0 to 4: vol-1000 to vol-1004, named demo-server-0000i-boot,
  // which holds only while i stays a single digit.
  for (int i = 0; i < 5; ++i) {
    std::string id = "vol-" + std::to_string(1000 + i);
    rows.push_back({id, "demo-server-0000" + std::to_string(i) + "-boot", kVolumes + "/" + id});
  }
  rows.push_back({"vol-2000", "demo-shared-data", kVolumes + "/vol-2000"});
  rows.push_back({"vol-2001", "demo-logs", kVolumes + "/vol-2001"});
  EXPECT_EQ(r.out, "Listing volumes" + kAs + Table({"ID", "Name", "Address"}, rows));
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].Header("Authorization"), kToken);
  EXPECT_EQ(service.Requests()[0].Header("CRN"), kCRN);

  // Demo server 0 boots from vol-1000 and also has vol-2001 attached, the two rows expected below.
  const std::string server = DemoServerID(0);
  r = Run({"instance-list-volumes", server, "--long"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Listing volumes attached to instance " + server + kAs +
                       Table(kLong, {{"vol-1000", "demo-server-00000-boot", "brisk", "in-use", "20", kCreated, kUpdated,
                                      "false", "true"},
                                     {"vol-2001", "demo-logs", "ample", "in-use", "0.5", kCreated, kUpdated, "false",
                                      "false"}}));
  // A --long listing makes three requests in all, not the single one of the plain listing.
  EXPECT_EQ(service.Requests().size(), 3u);

  // An unknown server: the service's 404 text goes to standard output under FAILED, the short
  // summary to standard error.
  r = Run({"instance-list-volumes", "no-such-server"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, Failed("Failed to list volumes."));
  EXPECT_EQ(r.out, "Listing volumes attached to instance no-such-server" + kAs +
                       Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/"
                              "volumes][404] qcloudQvminstancesVolumesGetallNotFound  &{Code:404 Description:qvm-instance "
                              "does not exist Error:not found Message:}"));
}

TEST_F(VolumeCommands, ShowCreateAndUpdate) {
  auto r = Run({"volume", "vol-2000"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Getting volume vol-2000" + kAs +
                       Detail({{"ID", "vol-2000"}, {"Name", "demo-shared-data"}, {"Profile", "ample"},
                               {"Status", "available"}, {"Size", "100"}, {"Created", kCreated},
                               {"Updated", kUpdated}, {"Shareable", "true"}, {"Bootable", "false"}}));

  // The size 2.5 travels as a JSON number; the expected body has its members in sorted order,
  // shareable false when not asked for, and a closing newline.
  r = Run({"volume-create", "scratch", "--type", "brisk", "--size", "2.5"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Creating volume scratch" + kAs +
                       Detail({{"ID", "vol-3000"}, {"Name", "scratch"}, {"Profile", "brisk"}, {"Status", "creating"},
                               {"Size", "2.5"}, {"Created", kCreated}, {"Updated", kUpdated}, {"Shareable", "false"},
                               {"Bootable", "false"}}));
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].body, R"({"diskType":"brisk","name":"scratch","shareable":false,"size":2.5})" "\n");

  // A rename of a bootable volume leaves it bootable.
  r = Run({"volume-update", "vol-1000", "--name", "root"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].body, "{\"name\":\"root\"}\n");
  // Rows are matched the way Detail pads them: the key to 12 columns, the value to 7.
  EXPECT_NE(r.out.find("\nName        root   \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nBootable    true   \n"), std::string::npos) << r.out;

  // An unknown volume id gets the detail route's 404, reported like the unknown server above.
  r = Run({"volume", "vol-9"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, Failed("Failed to show volume."));
  EXPECT_EQ(r.out, "Getting volume vol-9" + kAs +
                       Failed("[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/volumes/{volume_id}][404] "
                              "qcloudCloudinstancesVolumesGetNotFound  &{Code:404 Description:volume does not exist "
                              "Error:not found Message:}"));
}

TEST_F(VolumeCommands, AttachDetachDelete) {
  const std::string server = DemoServerID(1);
  auto r = Run({"volume-attach", "vol-2000", "--instance", server});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Attaching volume vol-2000 to instance " + server + kAs + "OK\nVolume ID vol-2000 is attached to instance " +
                       server + ".\n");
  // With --json the detach still prints the same plain confirmation.
  r = Run({"volume-detach", "vol-2000", "--instance", server, "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Detaching volume vol-2000 from instance " + server + kAs +
                       "OK\nVolume ID vol-2000 is detached from instance " + server + ".\n");
  // The detach is one DELETE on the server's attached-volume path, not on the volume itself.
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].method, "DELETE");
  EXPECT_EQ(service.Requests()[0].target, std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance +
                                              "/qvm-instances/" + server + "/volumes/vol-2000");
  r = Run({"volume-delete", "vol-2000"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Deleting volume vol-2000" + kAs + "OK\nVolume ID vol-2000 is deleted.\n");
}

// The storage types of the region need no login: the request carries neither the Authorization nor
// the CRN header.
TEST_F(VolumeCommands, StorageTypesOfTheRegionWithoutCredentials) {
  auto r = Run({"storage-types"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Listing storage types in region xq-west-2...\n" +
                       Table({"Type", "Description"}, {{"brisk", "Brisk (14 ops per GB)"},
                                                       {"ample", "Ample (6 ops per GB)"},
                                                       {"steady", "Steady (5500 ops)"}}));
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].target, "/broker/v1/storage-types");
  EXPECT_FALSE(service.Requests()[0].HasHeader("Authorization"));
  EXPECT_FALSE(service.Requests()[0].HasHeader("CRN"));

  r = Run({"storage-types", "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The JSON form is indented by four spaces with keys in sorted order, and its first entry,
  // brisk, is the default.
  EXPECT_TRUE(r.out.starts_with("[\n    {\n        \"default\": true,\n        \"description\": \"Brisk (14 ops per GB)\",\n"))
      << r.out;
}

}  // namespace
}  // namespace qi::tests::e2e
