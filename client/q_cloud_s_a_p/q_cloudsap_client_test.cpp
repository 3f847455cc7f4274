// The SAP profile operations against a real HTTP server on 127.0.0.1: what
// each sends, and which record or error each status gives.
#include "client/q_cloud_s_a_p/q_cloudsap_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_s_a_p {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using SAPTest = testing::TagTest<Client, New>;

// Builds one case for each status of each operation, including statuses with no declared result,
// and hands them all to CheckOperations together with the test server.
TEST_F(SAPTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  models::SAPCreate create;
  create.ImageID = "img";
  // The name holds < and >, which create_json expects written as they are, unescaped.
  create.Name = "sap<1>";
  create.ProfileID = "sap-heron";
  auto get = NewQcloudSapGetParams().WithCloudInstanceID("c1").WithSapProfileID("p1");
  // A null params pointer still sends a request, with both IDs left empty, which gives
  // /qcloud/v1/cloud-instances//sap/ in the get no params case.
  const QcloudSapGetParams* get_none = nullptr;
  auto all = NewQcloudSapGetallParams().WithCloudInstanceID("c1");
  auto post = NewQcloudSapPostParams().WithCloudInstanceID("c1").WithBody(create);
  // There is no WithBody, so the create no body case expects an empty request body instead of
  // JSON.
  auto bare_post = NewQcloudSapPostParams().WithCloudInstanceID("c1");

  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string sap = "/qcloud/v1/cloud-instances/c1/sap";
  // Error texts quote the path template, not the filled path. all_fmt leaves the method out
  // because GET and POST share the collection path, so "[POST" + all_fmt + "409]
  // qcloudSapPostConflict" reads [POST /qcloud/v1/cloud-instances/{cloud_instance_id}/sap][409]
  // qcloudSapPostConflict.
  const std::string one_fmt = "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/sap/{sap_profile_id}][";
  const std::string all_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/sap][";
  // Keys come in sorted order, the unset networks and volumeIDs appear as null, and the body ends
  // with a newline.
  const std::string create_json =
      "{\"imageID\":\"img\",\"name\":\"sap<1>\",\"networks\":null,\"profileID\":\"sap-heron\",\"volumeIDs\":null}\n";

  // Each case gives a name, the call, the method, path and body the server should see, the status
  // it replies with, then either the expected result name or the expected error text. Result names
  // start upper case and error names in texts lower case; statuses with no declared result expect
  // Undeclared's text.
  std::vector<OperationCase> cases = {
      {"get", C(&Client::QcloudSapGet, &get), "GET", sap + "/p1", "", 200, "QcloudSapGetOK", ""},
      {"get no params", C(&Client::QcloudSapGet, get_none), "GET", "/qcloud/v1/cloud-instances//sap/", "", 200,
       "QcloudSapGetOK", ""},
      {"get 400", C(&Client::QcloudSapGet, &get), "GET", sap + "/p1", "", 400, "",
       one_fmt + "400] qcloudSapGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudSapGet, &get), "GET", sap + "/p1", "", 404, "",
       one_fmt + "404] qcloudSapGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudSapGet, &get), "GET", sap + "/p1", "", 500, "",
       one_fmt + "500] qcloudSapGetInternalServerError" + kEmptyError},
      {"get 409", C(&Client::QcloudSapGet, &get), "GET", sap + "/p1", "", 409, "", Undeclared(409)},
      {"list", C(&Client::QcloudSapGetall, &all), "GET", sap, "", 200, "QcloudSapGetallOK", ""},
      {"list 400", C(&Client::QcloudSapGetall, &all), "GET", sap, "", 400, "",
       "[GET" + all_fmt + "400] qcloudSapGetallBadRequest" + kEmptyError},
      {"list 500", C(&Client::QcloudSapGetall, &all), "GET", sap, "", 500, "",
       "[GET" + all_fmt + "500] qcloudSapGetallInternalServerError" + kEmptyError},
      {"list 404", C(&Client::QcloudSapGetall, &all), "GET", sap, "", 404, "", Undeclared(404)},
      {"create 200", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 200, "QcloudSapPostOK", ""},
      {"create 201", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 201, "QcloudSapPostCreated", ""},
      {"create 202", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 202, "QcloudSapPostAccepted", ""},
      {"create no body", C(&Client::QcloudSapPost, &bare_post), "POST", sap, "", 201, "QcloudSapPostCreated", ""},
      {"create 400", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 400, "",
       "[POST" + all_fmt + "400] qcloudSapPostBadRequest" + kEmptyError},
      {"create 409", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 409, "",
       "[POST" + all_fmt + "409] qcloudSapPostConflict" + kEmptyError},
      {"create 422", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 422, "",
       "[POST" + all_fmt + "422] qcloudSapPostUnprocessableEntity" + kEmptyError},
      {"create 500", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 500, "",
       "[POST" + all_fmt + "500] qcloudSapPostInternalServerError" + kEmptyError},
      {"create 404", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 404, "", Undeclared(404)},
      {"create 204", C(&Client::QcloudSapPost, &post), "POST", sap, create_json, 204, "", Undeclared(204)},
  };
  CheckOperations(server, cases);
}

// Checks decoded payloads: a list from JSON, a record from an empty body, the slots of the
// creation's result, and the text of a 404 error that carries a body.
TEST_F(SAPTest, PayloadsAreProfilesOrTheServersMade) {
  server.Reply(200, R"({"profiles":[{"profileID":"p1","type":"memory","cores":3,"memory":44,"certified":true}]})");
  auto [all, err] = client->QcloudSapGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(all->GetPayload()->Profiles.has_value());
  EXPECT_EQ(all->GetPayload()->Profiles->at(0)->Memory, 44);

  // An empty 200 body still gives a non-null payload, only with its fields unset, ProfileID among
  // them.
  server.Reply(200, "");
  auto [one, err2] = client->QcloudSapGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  ASSERT_NE(one->GetPayload(), nullptr);
  EXPECT_FALSE(one->GetPayload()->ProfileID.has_value());

  // The servers made land in the slot of the status, decoded in place: no
  // list after an empty body.
  server.Reply(201, "");
  // The creation returns one slot each for 200, 201 and 202, then the error; only the slot of the
  // replied status is set.
  auto [ok, created, accepted, err3] = client->QcloudSapPost(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(accepted, nullptr);
  EXPECT_FALSE(created->GetPayload().has_value());
  // The null array element is kept as an entry, so the size is 2 rather than 1.
  server.Reply(202, R"([{"serverName":"sap-1","qvmInstanceID":"q1"},null])");
  auto [ok2, created2, accepted2, err4] = client->QcloudSapPost(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  EXPECT_EQ(created2, nullptr);
  ASSERT_TRUE(accepted2->GetPayload().has_value());
  ASSERT_EQ(accepted2->GetPayload()->size(), 2u);
  EXPECT_EQ(accepted2->GetPayload()->at(0)->ServerName, "sap-1");

  // A declared error status decodes its body into the error, and Text prints it after the name and
  // two spaces in the &{...} form, with the unset Error and Message left blank.
  server.Reply(404, R"({"code":404,"description":"no profile sap-wren"})");
  auto [none, err5] = client->QcloudSapGet(nullptr, auth);
  // The error's dynamic type is the operation's own NotFound record.
  ASSERT_NE(std::dynamic_pointer_cast<const QcloudSapGetNotFound>(err5), nullptr);
  EXPECT_EQ(err5->Text(),
            "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/sap/{sap_profile_id}][404] qcloudSapGetNotFound  "
            "&{Code:404 Description:no profile sap-wren Error: Message:}");
}

// A reader that answers with a record of another operation.
using WrongReader = testing::ReaderGiving<QcloudSapGetallOK>;

// Calls runtime::Call directly with WrongReader, so each operation gets a success record it has no
// slot for and must report it as an error.
TEST_F(SAPTest, UnexpectedSuccessNamesTheTagForTheCreation) {
  server.Reply(200, "{}");
  // Both calls pass kTagName, yet for the creation the text names the tag, while the read below
  // names its operation ID, qcloud.sap.get.
  auto create = runtime::Call<QcloudSapPostOperation, QcloudSapPostParams, WrongReader, QcloudSapPostResult>(
      client->Transport(), nullptr, kTagName, nullptr, &auth);
  // The error is slot 3, after the three success slots.
  EXPECT_EQ(std::get<3>(create)->Text(),
            "unexpected success response for q_cloud_s_a_p: API contract not enforced by server. Client expected to "
            "get an error, but got: QcloudSapGetallOK");
  auto read = runtime::Call<QcloudSapGetOperation, QcloudSapGetParams, WrongReader, QcloudSapGetResult>(
      client->Transport(), nullptr, kTagName, nullptr, &auth);
  // With one success slot, the read's error is slot 1.
  EXPECT_EQ(std::get<1>(read)->Text(),
            "unexpected success response for qcloud.sap.get: API contract not enforced by server. Client expected to "
            "get an error, but got: QcloudSapGetallOK");
}

}  // namespace
}  // namespace qi::client::q_cloud_s_a_p
