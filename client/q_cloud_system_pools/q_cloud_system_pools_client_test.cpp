// The system-pool listing against a real HTTP server on 127.0.0.1: what it
// sends, and which record or error each status gives.
#include "client/q_cloud_system_pools/q_cloud_system_pools_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_system_pools {
namespace {

using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using SystemPoolsTest = testing::TagTest<Client, New>;

// The listing declares only 200 and 500. In the null-params row, the missing cloud instance id
// leaves an empty path segment.
TEST_F(SystemPoolsTest, TheListingSendsItsRequestAndReadsItsStatuses) {
  auto get = NewQcloudSystempoolsGetParams().WithCloudInstanceID("c1");
  const QcloudSystempoolsGetParams* no_params = nullptr;
  auto C = [this](const QcloudSystempoolsGetParams* params) { return Call(&Client::QcloudSystempoolsGet, params); };
  const std::string pools = "/qcloud/v1/cloud-instances/c1/system-pools";

  std::vector<OperationCase> cases = {
      {"get", C(&get), "GET", pools, "", 200, "QcloudSystempoolsGetOK", ""},
      {"get no params", C(no_params), "GET", "/qcloud/v1/cloud-instances//system-pools", "", 200,
       "QcloudSystempoolsGetOK", ""},
      {"get 500", C(&get), "GET", pools, "", 500, "",
       "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/system-pools][500] "
       "qcloudSystempoolsGetInternalServerError" + kEmptyError},
  };
  // Every 4xx is undeclared.
  for (int status : {400, 404, 410, 422}) {
    // All four rows share the name 'get 4xx'; only the status tells them apart.
    cases.push_back({"get 4xx", C(&get), "GET", pools, "", status, "", Undeclared(status)});
  }
  CheckOperations(server, cases);
}

// The payload is a map keyed by pool name, held in place and read with '.' rather than through a
// pointer.
TEST_F(SystemPoolsTest, PoolsAreAMapByName) {
  // An empty body, '{}' and 'null' all decode to an empty map. The last body lists t707 before
  // t404, but the names come back as t404 then t707, because the map iterates in key order.
  struct Case {
    std::string body;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"{}", {}},
      {"null", {}},
      {R"({"t707":{"type":"t707","coreMemoryRatio":32,"systems":[{"cores":4,"id":1,"memory":256}]},)"
       R"("t404":{"type":"t404"}})",
       {"t404", "t707"}},
  };
  for (const auto& c : cases) {
    server.Reply(200, c.body);
    auto [ok, err] = client->QcloudSystempoolsGet(nullptr, auth);
    ASSERT_EQ(err, nullptr) << c.body << ": " << err->Text();
    std::vector<std::string> names;
    for (const auto& [name, pool] : ok->GetPayload()) names.push_back(name);
    EXPECT_EQ(names, c.names) << c.body;
  }
  server.Reply(200, R"({"t707":{"type":"t707","coreMemoryRatio":32,"systems":[{"cores":4,"id":1,"memory":256}]}})");
  auto [ok, err] = client->QcloudSystempoolsGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  // at() throws on a missing key, so this line also requires that t707 was decoded.
  const models::SystemPool& pool = ok->GetPayload().at("t707");
  EXPECT_EQ(pool.CoreMemoryRatio, 32);
  ASSERT_TRUE(pool.Systems.has_value());
  EXPECT_EQ(pool.Systems->at(0)->Memory, 256);

  // A value that is not an object of pools is the decoder's failure.
  for (const char* bad : {"[]", R"({"t707":[]})", R"({"t707":{"systems":{}}})"}) {
    server.Reply(200, bad);
    auto [none, err2] = client->QcloudSystempoolsGet(nullptr, auth);
    EXPECT_EQ(none, nullptr) << bad;
    ASSERT_NE(err2, nullptr) << bad;
    // A decode failure gives no record and reports Code() 0, even though the HTTP status was 200.
    EXPECT_EQ(err2->Code(), 0) << bad;
  }
}

}  // namespace
}  // namespace qi::client::q_cloud_system_pools
