// The platform service-instance operations against a real HTTP server on
// 127.0.0.1.
#include "client/corvane_service_instances/corvane_service_instances_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::corvane_service_instances {
namespace {

using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

// The instance ID i/1 is percent-escaped to i%2F1, so its slash stays inside one path segment.
const std::string kPath = "/corvane_v1/service_instances/i%2F1";

using PlatformInstancesTest = testing::TagTest<Client, New>;

TEST_F(PlatformInstancesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  auto get = NewCorvaneServiceInstanceGetParams().WithInstanceID("i/1");
  // With null params the instance_id segment is empty, so the target ends in a slash.
  const CorvaneServiceInstanceGetParams* no_get = nullptr;
  models::ServiceInstanceRequest off;
  off.Enabled = false;
  auto put = NewCorvaneServiceInstancePutParams().WithBody(off).WithInstanceID("i/1");
  // Without WithBody the PUT sends an empty body.
  auto bare_put = NewCorvaneServiceInstancePutParams().WithInstanceID("i/1");
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // Error texts quote the path template with {instance_id}, not the escaped path that was sent.
  const std::string fmt = " /corvane_v1/service_instances/{instance_id}][400] ";
  // Each operation declares only 400 as an error, so 404 and 500 fall to Undeclared.
  std::vector<OperationCase> cases = {
      {"get", C(&Client::CorvaneServiceInstanceGet, &get), "GET", kPath, "", 200, "CorvaneServiceInstanceGetOK", ""},
      {"get no params", C(&Client::CorvaneServiceInstanceGet, no_get), "GET", "/corvane_v1/service_instances/", "", 200,
       "CorvaneServiceInstanceGetOK", ""},
      {"get 400", C(&Client::CorvaneServiceInstanceGet, &get), "GET", kPath, "", 400, "",
       "[GET" + fmt + "corvaneServiceInstanceGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::CorvaneServiceInstanceGet, &get), "GET", kPath, "", 404, "", Undeclared(404)},
      {"get 500", C(&Client::CorvaneServiceInstanceGet, &get), "GET", kPath, "", 500, "", Undeclared(500)},
      // false is written: the member is required.
      {"put", C(&Client::CorvaneServiceInstancePut, &put), "PUT", kPath, "{\"enabled\":false}\n", 200,
       "CorvaneServiceInstancePutOK", ""},
      {"put without body", C(&Client::CorvaneServiceInstancePut, &bare_put), "PUT", kPath, "", 200,
       "CorvaneServiceInstancePutOK", ""},
      {"put 400", C(&Client::CorvaneServiceInstancePut, &put), "PUT", kPath, "{\"enabled\":false}\n", 400, "",
       "[PUT" + fmt + "corvaneServiceInstancePutBadRequest" + kEmptyError},
      {"put 404", C(&Client::CorvaneServiceInstancePut, &put), "PUT", kPath, "{\"enabled\":false}\n", 404, "",
       Undeclared(404)},
  };
  CheckOperations(server, cases);
}

TEST_F(PlatformInstancesTest, TheAnswerIsTheStateRecord) {
  models::ServiceInstanceRequest on;
  on.Enabled = true;
  on.ReasonCode = "paid";
  auto put = NewCorvaneServiceInstancePutParams().WithBody(on).WithInstanceID("i1");
  // The answer uses the state record's own names, active, enable and last_active, not the
  // request's enabled.
  server.Reply(200, R"({"active":true,"enable":true,"last_active":1700000000})");
  auto [state, err] = client->CorvaneServiceInstancePut(&put, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  // reason_code is written because it was set. The body follows the request record, while the
  // answer is decoded as the state record.
  EXPECT_EQ(server.Last().body, "{\"enabled\":true,\"reason_code\":\"paid\"}\n");
  EXPECT_EQ(state->Payload->Enable, true);
  EXPECT_EQ(state->Payload->LastActive, 1700000000);

  // An empty 200 gives a state record whose three fields are all unset, here from a GET made with
  // null params.
  server.Reply(200, "");
  auto [empty, err2] = client->CorvaneServiceInstanceGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr);
  EXPECT_FALSE(empty->Payload->Active.has_value());
  EXPECT_FALSE(empty->Payload->Enable.has_value());
  EXPECT_FALSE(empty->Payload->LastActive.has_value());
}

}  // namespace
}  // namespace qi::client::corvane_service_instances
