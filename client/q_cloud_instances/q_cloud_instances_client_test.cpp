// The cloud-instance operations against a real HTTP server on 127.0.0.1: what
// each sends, and which record or error each status gives.
#include "client/q_cloud_instances/q_cloud_instances_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_instances {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using CloudInstancesTest = testing::TagTest<Client, New>;

// Each case names the method, path, body and status the server sees and the record or error text
// expected. Statuses an operation does not list, such as 404 for delete, 410 for get or 404 for
// put, give the Undeclared text.
TEST_F(CloudInstancesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // Processors is set to zero and update_json still sends "processors":0, so a zero that was set
  // is not dropped. The keys come out as memory then processors, in byte order, not in the order
  // assigned.
  models::CloudInstanceUpdate update;
  update.Processors = 0;
  update.Memory = 2.5;
  auto del = NewQcloudCloudinstancesDeleteParams().WithCloudInstanceID("c1");
  auto get = NewQcloudCloudinstancesGetParams().WithCloudInstanceID("c1");
  // The ID holds "..", a space, slashes and braces, and the expected path encodes the slashes as
  // %2F. The ".." therefore stays inside one segment, and the braces (%7B, %7D) are not read as a
  // placeholder.
  auto get_odd = NewQcloudCloudinstancesGetParams().WithCloudInstanceID("../a b/{cloud_instance_id}");
  auto put = NewQcloudCloudinstancesPutParams().WithCloudInstanceID("c1").WithBody(update);
  // No body is set, and "put no body" expects an empty request body.
  auto bare_put = NewQcloudCloudinstancesPutParams().WithCloudInstanceID("c1");

  // A generic lambda, so that one helper binds methods whose params types differ.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string one = "/qcloud/v1/cloud-instances/c1";
  // The route template placed between "[METHOD" and "][status]" in each error text, for example
  // "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}][404]".
  const std::string fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}][";
  const std::string update_json = "{\"memory\":2.5,\"processors\":0}\n";

  // With null params the cloud instance segment is empty, leaving the trailing slash in
  // "/qcloud/v1/cloud-instances/".
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 200, "QcloudCloudinstancesDeleteOK",
       ""},
      {"delete no params", C(&Client::QcloudCloudinstancesDelete, static_cast<const QcloudCloudinstancesDeleteParams*>(nullptr)),
       "DELETE", "/qcloud/v1/cloud-instances/", "", 200, "QcloudCloudinstancesDeleteOK", ""},
      {"delete 400", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 400, "",
       "[DELETE" + fmt + "400] qcloudCloudinstancesDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 410, "",
       "[DELETE" + fmt + "410] qcloudCloudinstancesDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 500, "",
       "[DELETE" + fmt + "500] qcloudCloudinstancesDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 404, "", Undeclared(404)},
      {"delete 202", C(&Client::QcloudCloudinstancesDelete, &del), "DELETE", one, "", 202, "", Undeclared(202)},
      {"get", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 200, "QcloudCloudinstancesGetOK", ""},
      {"get escaped", C(&Client::QcloudCloudinstancesGet, &get_odd), "GET",
       "/qcloud/v1/cloud-instances/..%2Fa%20b%2F%7Bcloud_instance_id%7D", "", 200, "QcloudCloudinstancesGetOK", ""},
      {"get 400", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 400, "",
       "[GET" + fmt + "400] qcloudCloudinstancesGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 404, "",
       "[GET" + fmt + "404] qcloudCloudinstancesGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 500, "",
       "[GET" + fmt + "500] qcloudCloudinstancesGetInternalServerError" + kEmptyError},
      {"get 410", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 410, "", Undeclared(410)},
      {"get 422", C(&Client::QcloudCloudinstancesGet, &get), "GET", one, "", 422, "", Undeclared(422)},
      {"put", C(&Client::QcloudCloudinstancesPut, &put), "PUT", one, update_json, 200, "QcloudCloudinstancesPutOK", ""},
      {"put no body", C(&Client::QcloudCloudinstancesPut, &bare_put), "PUT", one, "", 200, "QcloudCloudinstancesPutOK",
       ""},
      {"put 400", C(&Client::QcloudCloudinstancesPut, &put), "PUT", one, update_json, 400, "",
       "[PUT" + fmt + "400] qcloudCloudinstancesPutBadRequest" + kEmptyError},
      {"put 422", C(&Client::QcloudCloudinstancesPut, &put), "PUT", one, update_json, 422, "",
       "[PUT" + fmt + "422] qcloudCloudinstancesPutUnprocessableEntity" + kEmptyError},
      {"put 500", C(&Client::QcloudCloudinstancesPut, &put), "PUT", one, update_json, 500, "",
       "[PUT" + fmt + "500] qcloudCloudinstancesPutInternalServerError" + kEmptyError},
      {"put 404", C(&Client::QcloudCloudinstancesPut, &put), "PUT", one, update_json, 404, "", Undeclared(404)},
  };
  // Runs every case against the same server in order.
  CheckOperations(server, cases);
}

// Checks how bodies decode: a CloudInstance record for get and put, a plain JSON value for delete,
// and the Error record for declared failures.
TEST_F(CloudInstancesTest, PayloadsAreTheCloudInstanceOrAFreeFormValue) {
  server.Reply(200, R"({"cloudInstanceID":"c1","enabled":true,"initialized":false,"name":"east",)"
                    R"("limits":{"instances":4,"memory":64,"procUnits":8,"processors":8,"storage":1000}})");
  auto [ok, err] = client->QcloudCloudinstancesGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  // GetPayload gives a pointer to the decoded CloudInstance, and nested limits come back as an
  // optional sub-record.
  const models::CloudInstance& ci = *ok->GetPayload();
  EXPECT_EQ(ci.CloudInstanceID, "c1");
  EXPECT_EQ(ci.Enabled, true);
  EXPECT_EQ(ci.Initialized, false);
  ASSERT_TRUE(ci.Limits.has_value());
  EXPECT_EQ(ci.Limits->Memory, 64);

  // An empty body gives an empty record to the read and the update, and no
  // value to the deletion.
  server.Reply(200, "");
  auto [updated, err2] = client->QcloudCloudinstancesPut(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  ASSERT_NE(updated->GetPayload(), nullptr);
  EXPECT_FALSE(updated->GetPayload()->CloudInstanceID.has_value());
  auto [deleted, err3] = client->QcloudCloudinstancesDelete(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_TRUE(deleted->GetPayload().is_null());
  // Compacting the whole delete record gives {"Payload":null}, showing that its only field is
  // named Payload.
  EXPECT_EQ(runtime::CompactJSON(*deleted), R"({"Payload":null})");
  // The number 1.50 is returned as written, not reformatted to 1.5.
  server.Reply(200, R"({"deleted":["c1"],"n":1.50})");
  auto [deleted2, err4] = client->QcloudCloudinstancesDelete(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  EXPECT_EQ(runtime::CompactJSON(deleted2->GetPayload()), R"({"deleted":["c1"],"n":1.50})");

  // The error payload is the API's Error record.
  server.Reply(422, R"({"code":422,"description":"memory over quota","message":"m"})");
  // A 422 error is the UnprocessableEntity record, which carries the decoded Error payload.
  auto [none, err5] = client->QcloudCloudinstancesPut(nullptr, auth);
  auto record = std::dynamic_pointer_cast<const QcloudCloudinstancesPutUnprocessableEntity>(err5);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPayload()->Description, "memory over quota");
  // The Error field, missing from the body, prints as "Error:" with nothing after it.
  EXPECT_EQ(err5->Text(),
            "[PUT /qcloud/v1/cloud-instances/{cloud_instance_id}][422] qcloudCloudinstancesPutUnprocessableEntity  "
            "&{Code:422 Description:memory over quota Error: Message:m}");

  // A body that does not decode is the decoder's failure, whatever the status.
  struct Case {
    int status;
    std::string body;
  } bad_bodies[] = {{200, R"({"cloudInstanceID":7})"}, {200, "<html>"}, {500, "<html>"}, {500, R"({"code":"x"})"}};
  // For each bad body the record is null, and the error's Code() is 0 even when the status was
  // 500, so a decoding failure never reports the HTTP status.
  for (const auto& c : bad_bodies) {
    server.Reply(c.status, c.body);
    auto [bad, err6] = client->QcloudCloudinstancesGet(nullptr, auth);
    EXPECT_EQ(bad, nullptr) << c.body;
    ASSERT_NE(err6, nullptr) << c.body;
    EXPECT_EQ(err6->Code(), 0) << c.body << ": " << err6->Text();
  }
}

}  // namespace
}  // namespace qi::client::q_cloud_instances
