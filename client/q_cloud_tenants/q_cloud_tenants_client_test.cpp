// The tenant operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_tenants/q_cloud_tenants_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::q_cloud_tenants {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Outcome;
using testing::Summarise;
using testing::Undeclared;

using TenantsTest = testing::TagTest<Client, New>;

// Get declares 200, 400, 404 and 500, while put declares 200, 400, 422 and 500. So 422 and 201 are
// undeclared for get, and 404 is undeclared for put.
TEST_F(TenantsTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  models::TenantUpdate update;
  // Only Ozr is set, yet update_json also carries "peeringNetworks":null. That field is written
  // even when unset, unlike the unset snapshot fields, which are left out.
  update.Ozr = "ozr-1";
  auto get = NewQcloudTenantsGetParams().WithTenantID("t1");
  // Space, slash and braces must arrive as %20, %2F, %7B and %7D. The literal {tenant_id} inside
  // the id must not be taken for the template placeholder.
  auto odd = NewQcloudTenantsGetParams().WithTenantID("a b/c{tenant_id}");
  auto put = NewQcloudTenantsPutParams().WithTenantID("t1").WithBody(update);
  auto bare_put = NewQcloudTenantsPutParams().WithTenantID("t1");

  // There are two lambdas because the params types differ: C takes get params for any method,
  // while P fixes the put method.
  auto C = [this](auto method, const QcloudTenantsGetParams* params) { return Call(method, params); };
  auto P = [this](const QcloudTenantsPutParams* params) { return Call(&Client::QcloudTenantsPut, params); };
  const std::string get_fmt = "[GET /qcloud/v1/tenants/{tenant_id}][";
  const std::string put_fmt = "[PUT /qcloud/v1/tenants/{tenant_id}][";
  const std::string update_json = "{\"ozr\":\"ozr-1\",\"peeringNetworks\":null}\n";

  // The 'get no params' row passes a literal nullptr, leaving the tenant segment empty so the path
  // ends in '/'.
  std::vector<OperationCase> cases = {
      {"get", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 200, "QcloudTenantsGetOK", ""},
      {"get escaped", C(&Client::QcloudTenantsGet, &odd), "GET", "/qcloud/v1/tenants/a%20b%2Fc%7Btenant_id%7D", "",
       200, "QcloudTenantsGetOK", ""},
      {"get no params", C(&Client::QcloudTenantsGet, nullptr), "GET", "/qcloud/v1/tenants/", "", 200,
       "QcloudTenantsGetOK", ""},
      {"get 400", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 400, "",
       get_fmt + "400] qcloudTenantsGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 404, "",
       get_fmt + "404] qcloudTenantsGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 500, "",
       get_fmt + "500] qcloudTenantsGetInternalServerError" + kEmptyError},
      {"get 422", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 422, "", Undeclared(422)},
      {"get 201", C(&Client::QcloudTenantsGet, &get), "GET", "/qcloud/v1/tenants/t1", "", 201, "", Undeclared(201)},
      {"put", P(&put), "PUT", "/qcloud/v1/tenants/t1", update_json, 200, "QcloudTenantsPutOK", ""},
      {"put no body", P(&bare_put), "PUT", "/qcloud/v1/tenants/t1", "", 200, "QcloudTenantsPutOK", ""},
      {"put 400", P(&put), "PUT", "/qcloud/v1/tenants/t1", update_json, 400, "",
       put_fmt + "400] qcloudTenantsPutBadRequest" + kEmptyError},
      {"put 422", P(&put), "PUT", "/qcloud/v1/tenants/t1", update_json, 422, "",
       put_fmt + "422] qcloudTenantsPutUnprocessableEntity" + kEmptyError},
      {"put 500", P(&put), "PUT", "/qcloud/v1/tenants/t1", update_json, 500, "",
       put_fmt + "500] qcloudTenantsPutInternalServerError" + kEmptyError},
      {"put 404", P(&put), "PUT", "/qcloud/v1/tenants/t1", update_json, 404, "", Undeclared(404)},
  };
  CheckOperations(server, cases);
}

// Checks a decoded tenant, an empty-body put, a declared 404 with its error record, and a declared
// 500 whose body is not JSON.
TEST_F(TenantsTest, PayloadsAreTheTenantAndTheErrorRecord) {
  // The text ' trailing' after the JSON object does not make the call fail. The nested
  // cloudInstances and sshKeys arrays keep their order.
  server.Reply(200, R"({"tenantID":"t1","enabled":true,"cloudInstances":[{"name":"east","cloudInstanceID":"c1"},)"
                    R"({"name":"west","cloudInstanceID":"c2"}],"sshKeys":[{"name":"k","sshKey":"ssh-rsa A"}]} trailing)");
  auto get = NewQcloudTenantsGetParams().WithTenantID("t1");
  auto [ok, err] = client->QcloudTenantsGet(&get, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  const models::Tenant& tenant = *ok->GetPayload();
  EXPECT_EQ(tenant.TenantID, "t1");
  ASSERT_TRUE(tenant.CloudInstances.has_value());
  ASSERT_EQ(tenant.CloudInstances->size(), 2u);
  // The array elements are pointers, hence the '->' after indexing.
  EXPECT_EQ((*tenant.CloudInstances)[0]->Name, "east");
  EXPECT_EQ((*tenant.CloudInstances)[1]->Name, "west");
  ASSERT_TRUE(tenant.SSHKeys.has_value());
  EXPECT_EQ((*tenant.SSHKeys)[0]->SSHKey, "ssh-rsa A");

  // An empty body gives an empty tenant, not a missing one.
  server.Reply(200, " \n");
  // A body of only whitespace, ' \n', counts as empty; here the payload is read through the
  // Payload member directly.
  auto [empty, err2] = client->QcloudTenantsPut(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  ASSERT_NE(empty->Payload, nullptr);
  EXPECT_FALSE(empty->Payload->CloudInstances.has_value());

  server.Reply(404, R"({"code":404,"description":"no such tenant","error":"missing","message":"not found"})");
  auto [none, err3] = client->QcloudTenantsGet(&get, auth);
  // On a declared error the success result is null, and only err3 carries the decoded data.
  EXPECT_EQ(none, nullptr);
  auto not_found = std::dynamic_pointer_cast<const QcloudTenantsGetNotFound>(err3);
  ASSERT_NE(not_found, nullptr);
  // The typed error exposes the decoded record through GetPayload, so Code is the integer taken
  // from the body.
  EXPECT_EQ(not_found->GetPayload()->Code, 404);
  EXPECT_EQ(err3->Text(),
            "[GET /qcloud/v1/tenants/{tenant_id}][404] qcloudTenantsGetNotFound  "
            "&{Code:404 Description:no such tenant Error:missing Message:not found}");

  // A body that is not JSON is the decoder's failure, even for a declared status.
  server.Reply(500, "<html>oops</html>");
  auto [none2, err4] = client->QcloudTenantsGet(&get, auth);
  EXPECT_EQ(none2, nullptr);
  ASSERT_NE(err4, nullptr);
  // The cast must fail: a body that cannot be decoded yields some other error, not the declared
  // 500 type, even though the status matches.
  EXPECT_EQ(std::dynamic_pointer_cast<const QcloudTenantsGetInternalServerError>(err4), nullptr) << err4->Text();
}

}  // namespace
}  // namespace qi::client::q_cloud_tenants
