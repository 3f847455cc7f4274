// The virtual-server operations against a real HTTP server on 127.0.0.1: what
// each sends, and which record or error each status gives.
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::q_cloud_q_vm_instances {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Outcome;
using testing::Summarise;
using testing::Undeclared;

// Target of instance q1 in cloud instance c1, matching the ids set below. The sub-resource cases
// append /action, /networks/n1, /snapshots/s1/restore and the like.
const std::string kOne = "/qcloud/v1/cloud-instances/c1/qvm-instances/q1";

using InstancesTest = testing::TagTest<Client, New>;

// Runs each of the 17 operations at one or more statuses. No parameter record here sets a body, so
// every case expects an empty request body, and the error texts are spelled out with their full
// path templates.
TEST_F(InstancesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // Filled parameter records for each operation.
  auto action = NewQcloudQvminstancesActionPostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto capture = NewQcloudQvminstancesCapturePostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto clone = NewQcloudQvminstancesClonePostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto console = NewQcloudQvminstancesConsolePostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto del = NewQcloudQvminstancesDeleteParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto get = NewQcloudQvminstancesGetParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto getall = NewQcloudQvminstancesGetallParams().WithCloudInstanceID("c1");
  auto net_del = NewQcloudQvminstancesNetworksDeleteParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithNetworkID("n1");
  auto net_get = NewQcloudQvminstancesNetworksGetParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithNetworkID("n1");
  auto net_all = NewQcloudQvminstancesNetworksGetallParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto net_post = NewQcloudQvminstancesNetworksPostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto ops = NewQcloudQvminstancesOperationsPostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto post = NewQcloudQvminstancesPostParams().WithCloudInstanceID("c1");
  auto put = NewQcloudQvminstancesPutParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto snaps = NewQcloudQvminstancesSnapshotsGetallParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  auto snap_post = NewQcloudQvminstancesSnapshotsPostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  // Restore also takes a snapshot id. No fail action is set, so the target has no query.
  auto restore = NewQcloudQvminstancesSnapshotsRestorePostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithSnapshotID("s1");

  // Unlike the networks test, the parameters are taken by reference and their address is passed,
  // so every case here sends a filled record. The nullptr calls are in the tests below instead.
  auto C = [this](auto method, const auto& params) { return Call(method, &params); };

  // Capture reads 200 and 202, clone 202, console 201, and creation 200, 201 and 202. Clone 201,
  // console 200, update 200 and the other unlisted statuses give Undeclared.
  std::vector<OperationCase> cases = {
      {"action", C(&Client::QcloudQvminstancesActionPost, action), "POST", kOne + "/action", "", 200,
       "QcloudQvminstancesActionPostOK", ""},
      {"action 409", C(&Client::QcloudQvminstancesActionPost, action), "POST", kOne + "/action", "", 409, "",
       Undeclared(409)},
      {"capture 200", C(&Client::QcloudQvminstancesCapturePost, capture), "POST", kOne + "/capture", "", 200,
       "QcloudQvminstancesCapturePostOK", ""},
      {"capture 202", C(&Client::QcloudQvminstancesCapturePost, capture), "POST", kOne + "/capture", "", 202,
       "QcloudQvminstancesCapturePostAccepted", ""},
      {"capture 400", C(&Client::QcloudQvminstancesCapturePost, capture), "POST", kOne + "/capture", "", 400, "",
       Undeclared(400)},
      {"clone 202", C(&Client::QcloudQvminstancesClonePost, clone), "POST", kOne + "/clone", "", 202,
       "QcloudQvminstancesClonePostAccepted", ""},
      {"clone 201", C(&Client::QcloudQvminstancesClonePost, clone), "POST", kOne + "/clone", "", 201, "", Undeclared(201)},
      {"console 201", C(&Client::QcloudQvminstancesConsolePost, console), "POST", kOne + "/console", "", 201,
       "QcloudQvminstancesConsolePostCreated", ""},
      {"console 200", C(&Client::QcloudQvminstancesConsolePost, console), "POST", kOne + "/console", "", 200, "",
       Undeclared(200)},
      {"console 422", C(&Client::QcloudQvminstancesConsolePost, console), "POST", kOne + "/console", "", 422, "",
       "[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/console][422] "
       "qcloudQvminstancesConsolePostUnprocessableEntity" + kEmptyError},
      {"delete", C(&Client::QcloudQvminstancesDelete, del), "DELETE", kOne, "", 200, "QcloudQvminstancesDeleteOK", ""},
      {"delete 410", C(&Client::QcloudQvminstancesDelete, del), "DELETE", kOne, "", 410, "",
       "[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}][410] "
       "qcloudQvminstancesDeleteGone" + kEmptyError},
      {"get", C(&Client::QcloudQvminstancesGet, get), "GET", kOne, "", 200, "QcloudQvminstancesGetOK", ""},
      {"get 404", C(&Client::QcloudQvminstancesGet, get), "GET", kOne, "", 404, "",
       "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}][404] "
       "qcloudQvminstancesGetNotFound" + kEmptyError},
      {"getall", C(&Client::QcloudQvminstancesGetall, getall), "GET", "/qcloud/v1/cloud-instances/c1/qvm-instances", "",
       200, "QcloudQvminstancesGetallOK", ""},
      {"getall 404", C(&Client::QcloudQvminstancesGetall, getall), "GET",
       "/qcloud/v1/cloud-instances/c1/qvm-instances", "", 404, "", Undeclared(404)},
      {"getall 500", C(&Client::QcloudQvminstancesGetall, getall), "GET",
       "/qcloud/v1/cloud-instances/c1/qvm-instances", "", 500, "",
       "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances][500] "
       "qcloudQvminstancesGetallInternalServerError" + kEmptyError},
      {"network detach", C(&Client::QcloudQvminstancesNetworksDelete, net_del), "DELETE", kOne + "/networks/n1", "", 200,
       "QcloudQvminstancesNetworksDeleteOK", ""},
      {"network detach 410", C(&Client::QcloudQvminstancesNetworksDelete, net_del), "DELETE", kOne + "/networks/n1", "",
       410, "",
       "[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/networks/{network_id}]"
       "[410] qcloudQvminstancesNetworksDeleteGone" + kEmptyError},
      {"network get", C(&Client::QcloudQvminstancesNetworksGet, net_get), "GET", kOne + "/networks/n1", "", 200,
       "QcloudQvminstancesNetworksGetOK", ""},
      {"network get 400", C(&Client::QcloudQvminstancesNetworksGet, net_get), "GET", kOne + "/networks/n1", "", 400, "",
       Undeclared(400)},
      {"network list", C(&Client::QcloudQvminstancesNetworksGetall, net_all), "GET", kOne + "/networks", "", 200,
       "QcloudQvminstancesNetworksGetallOK", ""},
      {"network list 404", C(&Client::QcloudQvminstancesNetworksGetall, net_all), "GET", kOne + "/networks", "", 404, "",
       Undeclared(404)},
      {"network attach", C(&Client::QcloudQvminstancesNetworksPost, net_post), "POST", kOne + "/networks", "", 201,
       "QcloudQvminstancesNetworksPostCreated", ""},
      {"network attach 200", C(&Client::QcloudQvminstancesNetworksPost, net_post), "POST", kOne + "/networks", "", 200, "",
       Undeclared(200)},
      {"operation", C(&Client::QcloudQvminstancesOperationsPost, ops), "POST", kOne + "/operations", "", 200,
       "QcloudQvminstancesOperationsPostOK", ""},
      {"operation 404", C(&Client::QcloudQvminstancesOperationsPost, ops), "POST", kOne + "/operations", "", 404, "",
       "[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/operations][404] "
       "qcloudQvminstancesOperationsPostNotFound" + kEmptyError},
      {"create 200", C(&Client::QcloudQvminstancesPost, post), "POST", "/qcloud/v1/cloud-instances/c1/qvm-instances", "",
       200, "QcloudQvminstancesPostOK", ""},
      {"create 201", C(&Client::QcloudQvminstancesPost, post), "POST", "/qcloud/v1/cloud-instances/c1/qvm-instances", "",
       201, "QcloudQvminstancesPostCreated", ""},
      {"create 202", C(&Client::QcloudQvminstancesPost, post), "POST", "/qcloud/v1/cloud-instances/c1/qvm-instances", "",
       202, "QcloudQvminstancesPostAccepted", ""},
      {"create 409", C(&Client::QcloudQvminstancesPost, post), "POST", "/qcloud/v1/cloud-instances/c1/qvm-instances", "",
       409, "",
       "[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances][409] qcloudQvminstancesPostConflict" +
           kEmptyError},
      {"update 202", C(&Client::QcloudQvminstancesPut, put), "PUT", kOne, "", 202, "QcloudQvminstancesPutAccepted", ""},
      {"update 200", C(&Client::QcloudQvminstancesPut, put), "PUT", kOne, "", 200, "", Undeclared(200)},
      {"snapshots", C(&Client::QcloudQvminstancesSnapshotsGetall, snaps), "GET", kOne + "/snapshots", "", 200,
       "QcloudQvminstancesSnapshotsGetallOK", ""},
      {"snapshots 404", C(&Client::QcloudQvminstancesSnapshotsGetall, snaps), "GET", kOne + "/snapshots", "", 404, "",
       Undeclared(404)},
      {"snapshot 202", C(&Client::QcloudQvminstancesSnapshotsPost, snap_post), "POST", kOne + "/snapshots", "", 202,
       "QcloudQvminstancesSnapshotsPostAccepted", ""},
      {"snapshot 201", C(&Client::QcloudQvminstancesSnapshotsPost, snap_post), "POST", kOne + "/snapshots", "", 201, "",
       Undeclared(201)},
      {"restore 202", C(&Client::QcloudQvminstancesSnapshotsRestorePost, restore), "POST",
       kOne + "/snapshots/s1/restore", "", 202, "QcloudQvminstancesSnapshotsRestorePostAccepted", ""},
      {"restore 200", C(&Client::QcloudQvminstancesSnapshotsRestorePost, restore), "POST",
       kOne + "/snapshots/s1/restore", "", 200, "", Undeclared(200)},
      {"restore 409", C(&Client::QcloudQvminstancesSnapshotsRestorePost, restore), "POST",
       kOne + "/snapshots/s1/restore", "", 409, "",
       "[POST /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/snapshots/{snapshot_id}/"
       "restore][409] qcloudQvminstancesSnapshotsRestorePostConflict" + kEmptyError},
  };
  CheckOperations(server, cases);
}

// Compares the two payload forms. Records such as the instance list come as a pointer that is set
// even for an empty body, while lists and free-form values are held in the result itself and are
// empty or null after an empty body.
TEST_F(InstancesTest, PayloadsAreReadFreshOrInPlace) {
  // A fresh record per answer.
  server.Reply(200, R"({"qvmInstances":[{"qvmInstanceID":"a","name":"web"}]})");
  // Getall declares one success status, so its result is the record and the error.
  auto [list, err] = client->QcloudQvminstancesGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(list->Payload->QvmInstances.has_value());
  ASSERT_EQ(list->Payload->QvmInstances->size(), 1u);
  // With nullptr parameters, the cloud instance segment is empty.
  EXPECT_EQ(server.Last().target, "/qcloud/v1/cloud-instances//qvm-instances");

  // An empty body still yields a payload record, whose list member is unset.
  server.Reply(200, "");
  auto [empty, err2] = client->QcloudQvminstancesGetall(nullptr, auth);
  ASSERT_EQ(err2, nullptr);
  ASSERT_NE(empty->Payload, nullptr);
  EXPECT_FALSE(empty->Payload->QvmInstances.has_value());

  // The console URL holds ? and &, and it comes back unchanged.
  server.Reply(201, R"({"consoleURL":"https://console.example/x?a=1&b=2"})");
  auto [console, err3] = client->QcloudQvminstancesConsolePost(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  EXPECT_EQ(console->Payload->ConsoleURL, "https://console.example/x?a=1&b=2");

  server.Reply(200, R"({"networks":[{"networkID":"n1"}]})");
  // NetworksGet answers with a list of networks wrapped in an object, not a single network.
  auto [nets, err4] = client->QcloudQvminstancesNetworksGet(nullptr, auth);
  ASSERT_EQ(err4, nullptr);
  ASSERT_TRUE(nets->Payload->Networks.has_value());
  EXPECT_EQ(nets->Payload->Networks->size(), 1u);

  // Lists and free-form values in place: nothing after an empty body.
  server.Reply(202, "");
  // Creation declares three success statuses, so four values come back. A 202 with an empty body
  // fills accepted with an empty optional, written as {"Payload":null}.
  auto [ok, created, accepted, err5] = client->QcloudQvminstancesPost(nullptr, auth);
  ASSERT_EQ(err5, nullptr);
  EXPECT_FALSE(accepted->Payload.has_value());
  EXPECT_EQ(runtime::CompactJSON(*accepted), R"({"Payload":null})");
  // A 201 body that is a JSON array is read as a list of two entries in the created slot.
  server.Reply(201, R"([{"serverName":"a"},{"serverName":"b"}])");
  auto [ok2, created2, accepted2, err6] = client->QcloudQvminstancesPost(nullptr, auth);
  ASSERT_EQ(err6, nullptr);
  ASSERT_TRUE(created2->Payload.has_value());
  EXPECT_EQ(created2->Payload->size(), 2u);

  // Capture's 202 payload is free-form: 1.50 keeps its text, and the 200 slot stays null.
  server.Reply(202, R"({"status":"capturing","n":1.50})");
  auto [cap_ok, cap_accepted, err7] = client->QcloudQvminstancesCapturePost(nullptr, auth);
  ASSERT_EQ(err7, nullptr);
  EXPECT_EQ(cap_ok, nullptr);
  EXPECT_EQ(runtime::CompactJSON(cap_accepted->Payload), R"({"status":"capturing","n":1.50})");
  // Deletion's free-form payload is a JSON null after an empty body.
  server.Reply(200, "");
  auto [deleted, err8] = client->QcloudQvminstancesDelete(nullptr, auth);
  ASSERT_EQ(err8, nullptr);
  EXPECT_TRUE(deleted->Payload.is_null());

  // The error payload is the API's Error record.
  server.Reply(404, R"({"code":404,"description":"no such server","message":"not found"})");
  auto [got, err9] = client->QcloudQvminstancesGet(nullptr, auth);
  // The 404 error downcasts to the operation's NotFound record, which holds the decoded Error
  // payload.
  auto not_found = std::dynamic_pointer_cast<const QcloudQvminstancesGetNotFound>(err9);
  ASSERT_NE(not_found, nullptr);
  EXPECT_EQ(not_found->GetPayload()->Code, 404);
  // The body has no error member, so Error prints empty while Message holds "not found".
  EXPECT_EQ(err9->Text(),
            "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}][404] "
            "qcloudQvminstancesGetNotFound  &{Code:404 Description:no such server Error: Message:not found}");
}

// A number beyond the double range in an answer fails the call only where a
// number member takes it; a free-form payload keeps its text, and a record or
// an error record passes over the unknown member that holds it.
TEST_F(InstancesTest, NumbersBeyondTheDoubleRangeFailOnlyInNumberMembers) {
  // Deletion's payload is free-form, so 1e400 inside a nested array is kept as text and the call
  // succeeds.
  server.Reply(200, R"({"b":[1e400]})");
  auto [deleted, err] = client->QcloudQvminstancesDelete(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_NE(deleted, nullptr);
  EXPECT_EQ(runtime::CompactJSON(*deleted), R"({"Payload":{"b":[1e400]}})");

  // Both -1e400 and the underflowing 1e-400 are kept unchanged in capture's free-form payload.
  server.Reply(202, R"({"status":"capturing","sizes":{"n":[-1e400,1e-400]}})");
  auto [cap_ok, cap_accepted, err2] = client->QcloudQvminstancesCapturePost(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  EXPECT_EQ(runtime::CompactJSON(cap_accepted->Payload), R"({"status":"capturing","sizes":{"n":[-1e400,1e-400]}})");

  // 1e400 sits in future, a member the instance record passes over, so serverName and memory still
  // decode.
  server.Reply(200, R"({"serverName":"web","future":{"load":1e400},"memory":4})");
  auto [got, err3] = client->QcloudQvminstancesGet(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_EQ(got->Payload->ServerName, "web");
  EXPECT_EQ(got->Payload->Memory, 4);

  // The 410 error record likewise skips the unknown weight member and keeps message.
  server.Reply(410, R"({"message":"gone","weight":1e400})");
  auto [deleted2, err4] = client->QcloudQvminstancesDelete(nullptr, auth);
  auto gone = std::dynamic_pointer_cast<const QcloudQvminstancesDeleteGone>(err4);
  ASSERT_NE(gone, nullptr) << (err4 ? err4->Text() : "");
  EXPECT_EQ(gone->GetPayload()->Message, "gone");

  // memory is a number member, so 1e400 there fails the whole call. There is no result, the text
  // is "number 1e400 is out of range", and Code() is 0 instead of the 200 status.
  server.Reply(200, R"({"serverName":"web","memory":1e400})");
  auto [got2, err5] = client->QcloudQvminstancesGet(nullptr, auth);
  EXPECT_EQ(got2, nullptr);
  ASSERT_NE(err5, nullptr);
  EXPECT_EQ(err5->Text(), "number 1e400 is out of range");
  EXPECT_EQ(err5->Code(), 0);
}

// Checks request bodies for a DELETE and a POST, the Content-Type sent without a body, and how the
// restore fail action becomes a query.
TEST_F(InstancesTest, BodiesAndTheRestoreQuery) {
  server.Reply(200, "{}");
  models::QVMInstanceRemoveNetwork detach;
  detach.MacAddress = "02:7a:c4:00:00:01";
  // A DELETE carries the JSON body when one is set. The ids are unset, so their segments are empty
  // in the target.
  auto with_body = NewQcloudQvminstancesNetworksDeleteParams().WithBody(detach);
  client->QcloudQvminstancesNetworksDelete(&with_body, auth);
  EXPECT_EQ(server.Last().method, "DELETE");
  EXPECT_EQ(server.Last().body, "{\"macAddress\":\"02:7a:c4:00:00:01\"}\n");
  EXPECT_EQ(server.Last().target, "/qcloud/v1/cloud-instances//qvm-instances//networks/");

  // Without parameters no body is sent, yet the Content-Type header is still application/json.
  client->QcloudQvminstancesNetworksDelete(nullptr, auth);
  EXPECT_EQ(server.Last().body, "");
  EXPECT_EQ(server.Last().Header("Content-Type"), "application/json");

  models::QVMInstanceAction start;
  start.Action = "start";
  // WithBody may come before the ids. The action body is sent as {"action":"start"} followed by a
  // newline.
  auto action = NewQcloudQvminstancesActionPostParams().WithBody(start).WithCloudInstanceID("c").WithQvmInstanceID("q");
  client->QcloudQvminstancesActionPost(&action, auth);
  EXPECT_EQ(server.Last().body, "{\"action\":\"start\"}\n");

  // From here every reply is 202 with an empty object, the status that restore declares.
  server.Reply(202, "{}");
  // An unset and an empty fail action both leave the query out. "retry it" is sent as
  // restore_fail_action=retry+it, with its space written as +.
  struct Case {
    std::optional<std::string> fail_action;
    std::string target;
  } cases[] = {
      {std::nullopt, "/qcloud/v1/cloud-instances/c/qvm-instances/q/snapshots/s/restore"},
      {"", "/qcloud/v1/cloud-instances/c/qvm-instances/q/snapshots/s/restore"},
      {"retry it", "/qcloud/v1/cloud-instances/c/qvm-instances/q/snapshots/s/restore?restore_fail_action=retry+it"},
  };
  for (const auto& c : cases) {
    // Each case builds fresh parameters. WithRestoreFailAction is given the optional itself, so
    // nullopt leaves it unset.
    auto restore = NewQcloudQvminstancesSnapshotsRestorePostParams()
                       .WithCloudInstanceID("c")
                       .WithQvmInstanceID("q")
                       .WithSnapshotID("s")
                       .WithRestoreFailAction(c.fail_action);
    auto [accepted, err] = client->QcloudQvminstancesSnapshotsRestorePost(&restore, auth);
    ASSERT_EQ(err, nullptr) << err->Text();
    EXPECT_EQ(server.Last().target, c.target);
    // Restore sends no body, even though it is a POST.
    EXPECT_EQ(server.Last().body, "");
  }
}

}  // namespace
}  // namespace qi::client::q_cloud_q_vm_instances
