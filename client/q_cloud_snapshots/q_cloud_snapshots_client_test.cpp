// The snapshot operations of a cloud instance against a real HTTP server on
// 127.0.0.1: what each sends, and which record or error each status gives.
#include "client/q_cloud_snapshots/q_cloud_snapshots_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_snapshots {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using SnapshotsTest = testing::TagTest<Client, New>;

// Runs one table of cases through CheckOperations. Each row names the client call, the method,
// path and body the server must receive, and the status it answers with. It then gives either the
// name of the expected success record or the exact expected error text.
TEST_F(SnapshotsTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // Only Name is set, so the expected request body rename_json carries just the name key; unset
  // optional fields are left out of the JSON.
  models::SnapshotUpdate rename;
  rename.Name = "nightly";
  auto del = NewQcloudCloudinstancesSnapshotsDeleteParams().WithCloudInstanceID("c1").WithSnapshotID("s1");
  auto get = NewQcloudCloudinstancesSnapshotsGetParams().WithCloudInstanceID("c1").WithSnapshotID("s1");
  // The id holds ';' and '?', which must reach the server as %3B and %3F so that they stay inside
  // one path segment.
  auto get_odd = NewQcloudCloudinstancesSnapshotsGetParams().WithCloudInstanceID("c1").WithSnapshotID("a;b?c");
  auto all = NewQcloudCloudinstancesSnapshotsGetallParams().WithCloudInstanceID("c1");
  // A null params pointer still sends a request; the missing cloud instance id leaves an empty
  // segment, giving '//' in the expected path.
  const QcloudCloudinstancesSnapshotsGetallParams* all_none = nullptr;
  auto put = NewQcloudCloudinstancesSnapshotsPutParams().WithCloudInstanceID("c1").WithSnapshotID("s1").WithBody(rename);
  // A default SnapshotUpdate is written as '{}\n', while bare_put, with no WithBody call, sends an
  // empty body; both still get the 200 record.
  auto put_empty = NewQcloudCloudinstancesSnapshotsPutParams()
                       .WithCloudInstanceID("c1")
                       .WithSnapshotID("s1")
                       .WithBody(models::SnapshotUpdate());
  auto bare_put = NewQcloudCloudinstancesSnapshotsPutParams().WithCloudInstanceID("c1").WithSnapshotID("s1");

  // C only shortens the table rows by forwarding a client method and its params to the fixture's
  // Call.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string snaps = "/qcloud/v1/cloud-instances/c1/snapshots";
  const std::string one = snaps + "/s1";
  // Error texts quote the path template, not the filled path, e.g. '[DELETE
  // /qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}][410]
  // qcloudCloudinstancesSnapshotsDeleteGone' followed by kEmptyError. one_fmt leaves out the
  // method, so each verb prefixes its own.
  const std::string one_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}][";
  const std::string all_fmt = "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots][";
  // Request bodies are written with a trailing newline, so the expected JSON ends in '\n'.
  const std::string rename_json = "{\"name\":\"nightly\"}\n";

  // A declared status gives its named record or error. A status the operation does not declare
  // must give Undeclared(status) and never a success record. Examples are 200 and 204 for delete,
  // whose only success is 202, and 202 for put, whose only success is 200.
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 202,
       "QcloudCloudinstancesSnapshotsDeleteAccepted", ""},
      {"delete 200", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 200, "",
       Undeclared(200)},
      {"delete 204", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 204, "",
       Undeclared(204)},
      {"delete 400", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 400, "",
       "[DELETE" + one_fmt + "400] qcloudCloudinstancesSnapshotsDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 410, "",
       "[DELETE" + one_fmt + "410] qcloudCloudinstancesSnapshotsDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 500, "",
       "[DELETE" + one_fmt + "500] qcloudCloudinstancesSnapshotsDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", 404, "",
       Undeclared(404)},
      {"get", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", 200,
       "QcloudCloudinstancesSnapshotsGetOK", ""},
      {"get escaped", C(&Client::QcloudCloudinstancesSnapshotsGet, &get_odd), "GET", snaps + "/a%3Bb%3Fc", "", 200,
       "QcloudCloudinstancesSnapshotsGetOK", ""},
      {"get 400", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", 400, "",
       "[GET" + one_fmt + "400] qcloudCloudinstancesSnapshotsGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", 404, "",
       "[GET" + one_fmt + "404] qcloudCloudinstancesSnapshotsGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", 500, "",
       "[GET" + one_fmt + "500] qcloudCloudinstancesSnapshotsGetInternalServerError" + kEmptyError},
      {"get 410", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", 410, "", Undeclared(410)},
      {"list", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", 200,
       "QcloudCloudinstancesSnapshotsGetallOK", ""},
      {"list no params", C(&Client::QcloudCloudinstancesSnapshotsGetall, all_none), "GET",
       "/qcloud/v1/cloud-instances//snapshots", "", 200, "QcloudCloudinstancesSnapshotsGetallOK", ""},
      {"list 400", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", 400, "",
       all_fmt + "400] qcloudCloudinstancesSnapshotsGetallBadRequest" + kEmptyError},
      {"list 500", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", 500, "",
       all_fmt + "500] qcloudCloudinstancesSnapshotsGetallInternalServerError" + kEmptyError},
      {"list 404", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", 404, "", Undeclared(404)},
      {"list 410", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", 410, "", Undeclared(410)},
      {"put", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 200,
       "QcloudCloudinstancesSnapshotsPutOK", ""},
      {"put empty update", C(&Client::QcloudCloudinstancesSnapshotsPut, &put_empty), "PUT", one, "{}\n", 200,
       "QcloudCloudinstancesSnapshotsPutOK", ""},
      {"put no body", C(&Client::QcloudCloudinstancesSnapshotsPut, &bare_put), "PUT", one, "", 200,
       "QcloudCloudinstancesSnapshotsPutOK", ""},
      {"put 400", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 400, "",
       "[PUT" + one_fmt + "400] qcloudCloudinstancesSnapshotsPutBadRequest" + kEmptyError},
      {"put 404", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 404, "",
       "[PUT" + one_fmt + "404] qcloudCloudinstancesSnapshotsPutNotFound" + kEmptyError},
      {"put 500", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 500, "",
       "[PUT" + one_fmt + "500] qcloudCloudinstancesSnapshotsPutInternalServerError" + kEmptyError},
      {"put 410", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 410, "",
       Undeclared(410)},
      {"put 202", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, 202, "",
       Undeclared(202)},
  };
  // 409 and 422 are undeclared everywhere.
  for (int status : {409, 422}) {
    // Row names repeat across the two statuses, so a failing row is told apart by its status.
    cases.push_back({"delete", C(&Client::QcloudCloudinstancesSnapshotsDelete, &del), "DELETE", one, "", status, "",
                     Undeclared(status)});
    cases.push_back({"get", C(&Client::QcloudCloudinstancesSnapshotsGet, &get), "GET", one, "", status, "",
                     Undeclared(status)});
    cases.push_back({"list", C(&Client::QcloudCloudinstancesSnapshotsGetall, &all), "GET", snaps, "", status, "",
                     Undeclared(status)});
    cases.push_back({"put", C(&Client::QcloudCloudinstancesSnapshotsPut, &put), "PUT", one, rename_json, status, "",
                     Undeclared(status)});
  }
  // Sends every case to the fixture's local server and compares each request and result with its
  // row.
  CheckOperations(server, cases);
}

// Checks how each body is decoded: typed models for the two reads, a free-form JSON value for put
// and delete, and the error record for a declared failure.
TEST_F(SnapshotsTest, PayloadsAreSnapshotsOrAFreeFormValue) {
  // camelCase JSON keys land on capitalised members, e.g. percentComplete on PercentComplete.
  // volumeSnapshots becomes a map, read below with at("v1").
  server.Reply(200, R"({"snapshots":[{"snapshotID":"s1","name":"nightly","percentComplete":40,)"
                    R"("volumeSnapshots":{"v1":"vs1"}}]})");
  // The params pointer is null here, since only the decoding of the reply is checked.
  auto [all, err] = client->QcloudCloudinstancesSnapshotsGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  const auto& s = all->GetPayload()->Snapshots->at(0);
  EXPECT_EQ(s->PercentComplete, 40);
  EXPECT_EQ(s->VolumeSnapshots->at("v1"), "vs1");

  // An empty 200 body still gives a non-null Snapshot, whose optional fields are all unset.
  server.Reply(200, "");
  auto [one, err2] = client->QcloudCloudinstancesSnapshotsGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  ASSERT_NE(one->GetPayload(), nullptr);
  EXPECT_FALSE(one->GetPayload()->SnapshotID.has_value());

  // The update answers a free-form value, not a snapshot.
  auto [put, err3] = client->QcloudCloudinstancesSnapshotsPut(nullptr, auth);
  // No new Reply is set, so the empty 200 body above answers this call too, and the put decodes it
  // as a JSON null rather than an absent payload.
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_TRUE(put->GetPayload().is_null());
  // The number is written 1e2, and CompactJSON gives it back exactly so, not as 100. The free-form
  // value thus keeps the number text as the server sent it.
  server.Reply(200, R"({"snapshotID":"s1","name":"renamed","percentComplete":1e2})");
  auto [put2, err4] = client->QcloudCloudinstancesSnapshotsPut(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  EXPECT_EQ(runtime::CompactJSON(put2->GetPayload()), R"({"snapshotID":"s1","name":"renamed","percentComplete":1e2})");

  // A body-less 202 for delete likewise decodes to a null free-form value.
  server.Reply(202, "");
  auto [deleted, err5] = client->QcloudCloudinstancesSnapshotsDelete(nullptr, auth);
  ASSERT_EQ(err5, nullptr) << err5->Text();
  EXPECT_TRUE(deleted->GetPayload().is_null());

  // A declared error status decodes its body into the error record. Text() prints that record
  // after two spaces as &{Code:... Description:... Error:... Message:...}, and the description
  // absent from the body prints empty.
  server.Reply(410, R"({"code":410,"error":"gone","message":"snapshot s1 was deleted"})");
  auto [none, err6] = client->QcloudCloudinstancesSnapshotsDelete(nullptr, auth);
  // The cast proves that err6 is the 410 type itself, not just an error with matching text.
  ASSERT_NE(std::dynamic_pointer_cast<const QcloudCloudinstancesSnapshotsDeleteGone>(err6), nullptr);
  EXPECT_EQ(err6->Text(),
            "[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/snapshots/{snapshot_id}][410] "
            "qcloudCloudinstancesSnapshotsDeleteGone  &{Code:410 Description: Error:gone Message:snapshot s1 was "
            "deleted}");
}

}  // namespace
}  // namespace qi::client::q_cloud_snapshots
