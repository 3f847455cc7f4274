// The SSH-key operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_tenants_ssh_keys/q_cloud_tenants_ssh_keys_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::q_cloud_tenants_ssh_keys {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Outcome;
using testing::Summarise;
using testing::Undeclared;

// The targets the server should see once tenant t1 and key k1 are put into the path templates.
const std::string kKeys = "/qcloud/v1/tenants/t1/sshkeys";
const std::string kOne = "/qcloud/v1/tenants/t1/sshkeys/k1";

// Sets only name and key. The expected JSON bodies below hold just those two fields, in the order
// "name" then "sshKey", followed by a newline.
models::SSHKey Key(std::string name, std::string key) {
  models::SSHKey k;
  k.Name = std::move(name);
  k.SSHKey = std::move(key);
  return k;
}

using SSHKeysTest = testing::TagTest<Client, New>;

// Each case gives a label, the call's result, the expected method, target and body, the status the
// server answers with, and then either the success record's name or the error text, leaving the
// other empty.
TEST_F(SSHKeysTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  auto del = NewQcloudTenantsSshkeysDeleteParams().WithTenantID("t1").WithSshkeyName("k1");
  auto get = NewQcloudTenantsSshkeysGetParams().WithTenantID("t1").WithSshkeyName("k1");
  // A space, a slash and braces in the name are escaped as %20, %2F, %7B and %7D. The name
  // therefore stays one path segment and is not taken for the {tenant_id} slot.
  auto get_odd = NewQcloudTenantsSshkeysGetParams().WithTenantID("t1").WithSshkeyName("my key/2{tenant_id}");
  // With no key name set, the last segment is empty and the target ends in "/".
  auto get_unnamed = NewQcloudTenantsSshkeysGetParams().WithTenantID("t1");
  auto all = NewQcloudTenantsSshkeysGetallParams().WithTenantID("t1");
  // With no tenant set, the tenant segment is empty, which gives "tenants//sshkeys".
  auto all_no_tenant = NewQcloudTenantsSshkeysGetallParams();
  // The characters <&> in the key are expected literally in post_json, so the encoder sends them
  // unescaped.
  auto post = NewQcloudTenantsSshkeysPostParams().WithTenantID("t1").WithBody(Key("k1", "ssh-rsa AAAA u@h<&>"));
  // With no body set, the request is sent with an empty body, not "null".
  auto bare_post = NewQcloudTenantsSshkeysPostParams().WithTenantID("t1");
  auto put = NewQcloudTenantsSshkeysPutParams().WithTenantID("t1").WithSshkeyName("k 1").WithBody(Key("k 1", "ssh-ed25519 B"));
  auto del_odd = NewQcloudTenantsSshkeysDeleteParams().WithTenantID("t1").WithSshkeyName("a/b");

  // A generic lambda, so that one helper fits every method pointer and params type the cases pass
  // to the fixture's Call.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string post_json = "{\"name\":\"k1\",\"sshKey\":\"ssh-rsa AAAA u@h<&>\"}\n";
  const std::string put_json = "{\"name\":\"k 1\",\"sshKey\":\"ssh-ed25519 B\"}\n";
  const std::string put_target = kKeys + "/k%201";
  // Error texts quote the path template, not the expanded target. For example, "[DELETE" + one_fmt
  // + "400]" gives "[DELETE /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][400]".
  const std::string one_fmt = " /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][";
  const std::string keys_fmt = " /qcloud/v1/tenants/{tenant_id}/sshkeys][";

  // Statuses the operation does not declare (404 and 410 where missing, 202 for the creation, 409
  // for the update) expect Undeclared(status) rather than a named error. A null params pointer
  // still sends the request, with every path segment empty.
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudTenantsSshkeysDelete, &del), "DELETE", kOne, "", 200, "QcloudTenantsSshkeysDeleteOK",
       ""},
      {"delete slash", C(&Client::QcloudTenantsSshkeysDelete, &del_odd), "DELETE", kKeys + "/a%2Fb", "", 200,
       "QcloudTenantsSshkeysDeleteOK", ""},
      {"delete 400", C(&Client::QcloudTenantsSshkeysDelete, &del), "DELETE", kOne, "", 400, "",
       "[DELETE" + one_fmt + "400] qcloudTenantsSshkeysDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudTenantsSshkeysDelete, &del), "DELETE", kOne, "", 410, "",
       "[DELETE" + one_fmt + "410] qcloudTenantsSshkeysDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudTenantsSshkeysDelete, &del), "DELETE", kOne, "", 500, "",
       "[DELETE" + one_fmt + "500] qcloudTenantsSshkeysDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudTenantsSshkeysDelete, &del), "DELETE", kOne, "", 404, "", Undeclared(404)},
      {"get", C(&Client::QcloudTenantsSshkeysGet, &get), "GET", kOne, "", 200, "QcloudTenantsSshkeysGetOK", ""},
      {"get escaped", C(&Client::QcloudTenantsSshkeysGet, &get_odd), "GET", kKeys + "/my%20key%2F2%7Btenant_id%7D", "",
       200, "QcloudTenantsSshkeysGetOK", ""},
      {"get unnamed", C(&Client::QcloudTenantsSshkeysGet, &get_unnamed), "GET", kKeys + "/", "", 200,
       "QcloudTenantsSshkeysGetOK", ""},
      {"get no params", C(&Client::QcloudTenantsSshkeysGet, static_cast<const QcloudTenantsSshkeysGetParams*>(nullptr)),
       "GET", "/qcloud/v1/tenants//sshkeys/", "", 200, "QcloudTenantsSshkeysGetOK", ""},
      {"get 404", C(&Client::QcloudTenantsSshkeysGet, &get), "GET", kOne, "", 404, "",
       "[GET" + one_fmt + "404] qcloudTenantsSshkeysGetNotFound" + kEmptyError},
      {"get 410", C(&Client::QcloudTenantsSshkeysGet, &get), "GET", kOne, "", 410, "", Undeclared(410)},
      {"list", C(&Client::QcloudTenantsSshkeysGetall, &all), "GET", kKeys, "", 200, "QcloudTenantsSshkeysGetallOK", ""},
      {"list no tenant", C(&Client::QcloudTenantsSshkeysGetall, &all_no_tenant), "GET", "/qcloud/v1/tenants//sshkeys",
       "", 200, "QcloudTenantsSshkeysGetallOK", ""},
      {"list 400", C(&Client::QcloudTenantsSshkeysGetall, &all), "GET", kKeys, "", 400, "",
       "[GET" + keys_fmt + "400] qcloudTenantsSshkeysGetallBadRequest" + kEmptyError},
      {"list 404", C(&Client::QcloudTenantsSshkeysGetall, &all), "GET", kKeys, "", 404, "",
       "[GET" + keys_fmt + "404] qcloudTenantsSshkeysGetallNotFound" + kEmptyError},
      {"list 500", C(&Client::QcloudTenantsSshkeysGetall, &all), "GET", kKeys, "", 500, "",
       "[GET" + keys_fmt + "500] qcloudTenantsSshkeysGetallInternalServerError" + kEmptyError},
      {"create 200", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 200,
       "QcloudTenantsSshkeysPostOK", ""},
      {"create 201", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 201,
       "QcloudTenantsSshkeysPostCreated", ""},
      {"create no body", C(&Client::QcloudTenantsSshkeysPost, &bare_post), "POST", kKeys, "", 201,
       "QcloudTenantsSshkeysPostCreated", ""},
      {"create 409", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 409, "",
       "[POST" + keys_fmt + "409] qcloudTenantsSshkeysPostConflict" + kEmptyError},
      {"create 422", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 422, "",
       "[POST" + keys_fmt + "422] qcloudTenantsSshkeysPostUnprocessableEntity" + kEmptyError},
      {"create 404", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 404, "", Undeclared(404)},
      {"create 202", C(&Client::QcloudTenantsSshkeysPost, &post), "POST", kKeys, post_json, 202, "", Undeclared(202)},
      {"update", C(&Client::QcloudTenantsSshkeysPut, &put), "PUT", put_target, put_json, 200,
       "QcloudTenantsSshkeysPutOK", ""},
      {"update 400", C(&Client::QcloudTenantsSshkeysPut, &put), "PUT", put_target, put_json, 400, "",
       "[PUT" + one_fmt + "400] qcloudTenantsSshkeysPutBadRequest" + kEmptyError},
      {"update 422", C(&Client::QcloudTenantsSshkeysPut, &put), "PUT", put_target, put_json, 422, "",
       "[PUT" + one_fmt + "422] qcloudTenantsSshkeysPutUnprocessableEntity" + kEmptyError},
      {"update 404", C(&Client::QcloudTenantsSshkeysPut, &put), "PUT", put_target, put_json, 404, "", Undeclared(404)},
      {"update 409", C(&Client::QcloudTenantsSshkeysPut, &put), "PUT", put_target, put_json, 409, "", Undeclared(409)},
  };
  // Runs every case against the server and checks what each one sent and returned.
  CheckOperations(server, cases);
}

TEST_F(SSHKeysTest, PayloadsAreKeysOrAFreeFormValue) {
  // Two keys, the second without a creationDate, so the optional field must stay unset without
  // failing the decoding.
  server.Reply(200, R"({"sshKeys":[{"name":"a","sshKey":"ssh-rsa A","creationDate":"2024-01-02T03:04:05.000Z"},)"
                    R"({"name":"b","sshKey":"ssh-rsa B"}]})");
  // Null params are accepted; the decoded payload is all that is checked here.
  auto [list, err] = client->QcloudTenantsSshkeysGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(list->GetPayload()->SSHKeys.has_value());
  const auto& keys = *list->GetPayload()->SSHKeys;
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->Name, "a");
  EXPECT_TRUE(keys[0]->CreationDate.has_value());
  EXPECT_EQ(keys[1]->SSHKey, "ssh-rsa B");

  // Created and existing keys land in their own slots, with their key.
  auto post = NewQcloudTenantsSshkeysPostParams().WithTenantID("t1").WithBody(Key("k", "ssh-rsa K"));
  // The creation's result has an OK slot, a Created slot and an error slot. A 201 fills only the
  // Created slot and leaves OK null.
  server.Reply(201, R"({"name":"k","sshKey":"ssh-rsa K"})");
  auto [ok, created, err2] = client->QcloudTenantsSshkeysPost(&post, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(created->GetPayload()->Name, "k");
  // The same answer with a 200 fills only the OK slot and leaves Created null.
  server.Reply(200, R"({"name":"k","sshKey":"ssh-rsa K"})");
  auto [ok2, created2, err3] = client->QcloudTenantsSshkeysPost(&post, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_EQ(created2, nullptr);
  EXPECT_EQ(ok2->GetPayload()->SSHKey, "ssh-rsa K");

  // The deletion's OK record comes back even without a body.
  server.Reply(200, "");
  // An empty 200 body still yields a non-null OK record, and its free-form payload is JSON null.
  auto [gone, err4] = client->QcloudTenantsSshkeysDelete(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  ASSERT_NE(gone, nullptr);
  EXPECT_TRUE(gone->GetPayload().is_null());
  // The number is kept as the server wrote it: 1.50 comes back as 1.50, not 1.5.
  server.Reply(200, R"({"deleted":1.50})");
  auto [gone2, err5] = client->QcloudTenantsSshkeysDelete(nullptr, auth);
  ASSERT_EQ(err5, nullptr) << err5->Text();
  EXPECT_EQ(runtime::CompactJSON(gone2->GetPayload()), R"({"deleted":1.50})");

  // The error payload is the API's Error record.
  server.Reply(410, R"({"code":410,"description":"key k is gone","error":"gone","message":"m"})");
  // The 410 is a declared error, so it can be cast to the Gone record. Its Text adds two spaces
  // and then the payload's fields as &{Name:value ...}.
  auto [none, err6] = client->QcloudTenantsSshkeysDelete(nullptr, auth);
  auto record = std::dynamic_pointer_cast<const QcloudTenantsSshkeysDeleteGone>(err6);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPayload()->Description, "key k is gone");
  EXPECT_EQ(err6->Text(),
            "[DELETE /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][410] qcloudTenantsSshkeysDeleteGone  "
            "&{Code:410 Description:key k is gone Error:gone Message:m}");

  // A key that does not decode is the decoder's failure, not a record.
  server.Reply(200, R"({"name":7})");
  // The name arrives as a number, so decoding the SSHKey fails. The call returns no record and a
  // non-null error.
  auto [bad, err7] = client->QcloudTenantsSshkeysGet(nullptr, auth);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err7, nullptr);
}

// A reader that answers with a record of another operation.
using WrongReader = testing::ReaderGiving<QcloudTenantsSshkeysPutOK>;

// WrongReader answers with another operation's record. For the creation, the error (the third
// slot) names the tag. For the read, the error (the second slot) names the operation id, although
// both calls pass kTagName.
TEST_F(SSHKeysTest, UnexpectedSuccessNamesTheTagForTheCreation) {
  server.Reply(200, "{}");
  auto create = runtime::Call<QcloudTenantsSshkeysPostOperation, QcloudTenantsSshkeysPostParams, WrongReader,
                              QcloudTenantsSshkeysPostResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  EXPECT_EQ(std::get<2>(create)->Text(),
            "unexpected success response for q_cloud_tenants_ssh_keys: API contract not enforced by server. Client "
            "expected to get an error, but got: QcloudTenantsSshkeysPutOK");
  auto read = runtime::Call<QcloudTenantsSshkeysGetOperation, QcloudTenantsSshkeysGetParams, WrongReader,
                            QcloudTenantsSshkeysGetResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  EXPECT_EQ(std::get<1>(read)->Text(),
            "unexpected success response for qcloud.tenants.sshkeys.get: API contract not enforced by server. Client "
            "expected to get an error, but got: QcloudTenantsSshkeysPutOK");
}

}  // namespace
}  // namespace qi::client::q_cloud_tenants_ssh_keys
