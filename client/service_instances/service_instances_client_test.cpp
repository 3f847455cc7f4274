// The broker's service-instance operations against a real HTTP server on
// 127.0.0.1: what each sends, and which record or error each status gives.
#include "client/service_instances/service_instances_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::service_instances {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

// Header names as they go out on the wire, spelled "Api" where the operations declare "API"; the
// raw-bytes test at the end sees that spelling.
const std::string kVersion = "X-Broker-Api-Version";
const std::string kOrigin = "X-Broker-Api-Originating-Identity";
// The target each operation builds for instance "i1" before any query; the last-operation cases
// append "/last_operation".
const std::string kPath = "/v2/service_instances/i1";

using ServiceInstancesTest = testing::TagTest<Client, New>;

TEST_F(ServiceInstancesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // The fully set deprovision. The plan "p 1" shows the query escaping, its space going out as "+"
  // in del_target, and the originating identity is expected on the wire exactly as set.
  auto deprovision = NewServiceInstanceDeprovisionParams()
                         .WithXBrokerAPIVersion("2.12")
                         .WithXBrokerAPIOriginatingIdentity("cf dXNlcg==")
                         .WithAcceptsIncomplete(true)
                         .WithInstanceID("i1")
                         .WithPlanID("p 1")
                         .WithServiceID("s1");
  // Required query texts left empty are not sent; the required header is, empty.
  auto bare_deprovision = NewServiceInstanceDeprovisionParams().WithInstanceID("i1").WithServiceID("s1");
  // Get with the version only: the originating identity stays unset, so the versioned header
  // expectation wants it absent.
  auto get = NewServiceInstanceGetParams().WithXBrokerAPIVersion("2.12").WithInstanceID("i1");
  auto last = NewServiceInstanceLastOperationGetParams()
                  .WithXBrokerAPIVersion("2.12")
                  .WithInstanceID("i1")
                  .WithOperation("op-7")
                  .WithPlanID("p1")
                  .WithServiceID("s1");
  // Operation and plan set to the empty text and the service left unset: the expected target
  // carries no query at all, and its case checks no headers.
  auto last_empty = NewServiceInstanceLastOperationGetParams().WithInstanceID("i1").WithOperation("").WithPlanID("");
  // Fields are set in the order plan, service, parameters, while provision_json expects the keys
  // as parameters, plan_id, service_id, with the empty object written as {}.
  models::ServiceInstanceProvisionRequest request;
  request.PlanID = "p1";
  request.ServiceID = "s1";
  request.Parameters = models::Object::MakeObject();
  // The originating identity set to the empty text is still sent, with an empty value, and
  // accepts_incomplete goes out as "false" rather than being dropped.
  auto provision = NewServiceInstanceProvisionParams()
                       .WithXBrokerAPIVersion("2.12")
                       .WithXBrokerAPIOriginatingIdentity("")
                       .WithAcceptsIncomplete(false)
                       .WithBody(request)
                       .WithInstanceID("i1");
  models::ServiceInstanceUpdateRequest change;
  change.ServiceID = "s1";
  // Only fields that were set are expected in update_json: the previous values carry just plan_id,
  // and no top-level plan_id appears.
  change.PreviousValues.emplace().PlanID = "p0";
  auto update = NewServiceInstanceUpdateParams().WithXBrokerAPIVersion("2.12").WithBody(change).WithInstanceID("i1");
  // A null parameter pointer still makes the call: the instance id is empty, so the target ends in
  // "/", the version header is sent empty and the identity is absent.
  const ServiceInstanceGetParams* no_get = nullptr;

  // Call only wraps the request in a function; CheckOperations runs it after setting that case's
  // reply, so the table order is the order of requests on the wire.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // The part of an error's text between the method and the status, so errors name the path
  // template and not the filled target, e.g. "[DELETE /v2/service_instances/{instance_id}][400]".
  const std::string one = " /v2/service_instances/{instance_id}][";
  const std::string del_target = kPath + "?accepts_incomplete=true&plan_id=p+1&service_id=s1";
  // Expected request bodies end in a newline after the JSON.
  const std::string provision_json = "{\"parameters\":{},\"plan_id\":\"p1\",\"service_id\":\"s1\"}\n";
  const std::string update_json = "{\"previous_values\":{\"plan_id\":\"p0\"},\"service_id\":\"s1\"}\n";
  const std::string last_target = kPath + "/last_operation?operation=op-7&plan_id=p1&service_id=s1";
  using H = decltype(OperationCase::headers);
  // Expected headers when the version is set and the identity never was.
  const H versioned = {{kVersion, "2.12"}, {kOrigin, std::nullopt}};

  // Every reply here has an empty body, so each declared error's text ends in kEmptyError. A
  // status an operation does not declare, such as 201 for deprovision while provision declares it,
  // gives the undeclared-status error. Cases without a header list leave the operation's own
  // headers unchecked.
  std::vector<OperationCase> cases = {
      {"deprovision 200", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 200,
       "ServiceInstanceDeprovisionOK", "", {{kVersion, "2.12"}, {kOrigin, "cf dXNlcg=="}}},
      {"deprovision 202", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 202,
       "ServiceInstanceDeprovisionAccepted", ""},
      {"deprovision bare", C(&Client::ServiceInstanceDeprovision, &bare_deprovision), "DELETE",
       kPath + "?service_id=s1", "", 200, "ServiceInstanceDeprovisionOK", "", {{kVersion, ""}, {kOrigin, std::nullopt}}},
      {"deprovision 400", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 400, "",
       "[DELETE" + one + "400] serviceInstanceDeprovisionBadRequest" + kEmptyError},
      {"deprovision 410", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 410, "",
       "[DELETE" + one + "410] serviceInstanceDeprovisionGone" + kEmptyError},
      {"deprovision 422", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 422, "",
       "[DELETE" + one + "422] serviceInstanceDeprovisionUnprocessableEntity" + kEmptyError},
      {"deprovision 201", C(&Client::ServiceInstanceDeprovision, &deprovision), "DELETE", del_target, "", 201, "",
       Undeclared(201)},
      {"get", C(&Client::ServiceInstanceGet, &get), "GET", kPath, "", 200, "ServiceInstanceGetOK", "", versioned},
      {"get no params", C(&Client::ServiceInstanceGet, no_get), "GET", "/v2/service_instances/", "", 200,
       "ServiceInstanceGetOK", "", {{kVersion, ""}, {kOrigin, std::nullopt}}},
      {"get 404", C(&Client::ServiceInstanceGet, &get), "GET", kPath, "", 404, "",
       "[GET" + one + "404] serviceInstanceGetNotFound" + kEmptyError},
      {"get 410", C(&Client::ServiceInstanceGet, &get), "GET", kPath, "", 410, "", Undeclared(410)},
      {"get 202", C(&Client::ServiceInstanceGet, &get), "GET", kPath, "", 202, "", Undeclared(202)},
      {"last operation", C(&Client::ServiceInstanceLastOperationGet, &last), "GET", last_target, "", 200,
       "ServiceInstanceLastOperationGetOK", "", versioned},
      {"last operation empty queries", C(&Client::ServiceInstanceLastOperationGet, &last_empty), "GET",
       kPath + "/last_operation", "", 200, "ServiceInstanceLastOperationGetOK", ""},
      {"last operation 400", C(&Client::ServiceInstanceLastOperationGet, &last), "GET", last_target, "", 400, "",
       "[GET /v2/service_instances/{instance_id}/last_operation][400] serviceInstanceLastOperationGetBadRequest" +
           kEmptyError},
      {"last operation 410", C(&Client::ServiceInstanceLastOperationGet, &last), "GET", last_target, "", 410, "",
       "[GET /v2/service_instances/{instance_id}/last_operation][410] serviceInstanceLastOperationGetGone" +
           kEmptyError},
      {"last operation 404", C(&Client::ServiceInstanceLastOperationGet, &last), "GET", last_target, "", 404, "",
       Undeclared(404)},
      {"provision 200", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 200, "ServiceInstanceProvisionOK", "", {{kVersion, "2.12"}, {kOrigin, ""}}},
      {"provision 201", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 201, "ServiceInstanceProvisionCreated", ""},
      {"provision 202", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 202, "ServiceInstanceProvisionAccepted", ""},
      {"provision 400", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 400, "", "[PUT" + one + "400] serviceInstanceProvisionBadRequest" + kEmptyError},
      {"provision 409", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 409, "", "[PUT" + one + "409] serviceInstanceProvisionConflict" + kEmptyError},
      {"provision 422", C(&Client::ServiceInstanceProvision, &provision), "PUT", kPath + "?accepts_incomplete=false",
       provision_json, 422, "", "[PUT" + one + "422] serviceInstanceProvisionUnprocessableEntity" + kEmptyError},
      {"update 200", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 200,
       "ServiceInstanceUpdateOK", "", versioned},
      {"update 202", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 202,
       "ServiceInstanceUpdateAccepted", ""},
      {"update 400", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 400, "",
       "[PATCH" + one + "400] serviceInstanceUpdateBadRequest" + kEmptyError},
      {"update 422", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 422, "",
       "[PATCH" + one + "422] serviceInstanceUpdateUnprocessableEntity" + kEmptyError},
      {"update 409", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 409, "", Undeclared(409)},
      {"update 201", C(&Client::ServiceInstanceUpdate, &update), "PATCH", kPath, update_json, 201, "", Undeclared(201)},
  };
  // After the table, CheckOperations answers 401 and 403 to every case again; no case here
  // declares either, so each call must give the undeclared-status error with that code.
  CheckOperations(server, cases);
}

TEST_F(ServiceInstancesTest, AnswersFillTheirSlotsAndPayloads) {
  // A provision or update without a body sends none.
  server.Reply(202, R"({"dashboard_url":"https://d/1","operation":"op-1"})");
  // Null parameters and the 202 set above: of the four results only the accepted record is filled,
  // and it reads both keys of the reply.
  auto [ok, created, accepted, err] = client->ServiceInstanceProvision(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(accepted->Payload->DashboardURL, "https://d/1");
  EXPECT_EQ(accepted->Payload->Operation, "op-1");
  EXPECT_EQ(server.Last().body, "");
  // No instance id was given, so the path ends at the slash.
  EXPECT_EQ(server.Last().target, "/v2/service_instances/");

  // The deprovision's accepted answer names only the operation.
  auto [gone, pending, err2] = client->ServiceInstanceDeprovision(nullptr, auth);
  ASSERT_EQ(err2, nullptr);
  EXPECT_EQ(gone, nullptr);
  // The 202 reply set before the provision answers this call too, which is why the operation reads
  // op-1.
  EXPECT_EQ(pending->Payload->Operation, "op-1");
  // The whole record serialises under "Payload" with the JSON key "operation"; the reply's
  // dashboard_url is not kept.
  EXPECT_EQ(runtime::CompactJSON(*pending), R"({"Payload":{"operation":"op-1"}})");

  // A free-form success payload: nothing after an empty body, the object as sent otherwise.
  server.Reply(200, "");
  auto [changed, later, err3] = client->ServiceInstanceUpdate(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  EXPECT_EQ(later, nullptr);
  // An empty 200 body leaves the free-form payload a JSON null, where "{}" below gives an empty
  // object.
  EXPECT_TRUE(changed->Payload.is_null());
  EXPECT_EQ(server.Last().body, "");
  server.Reply(200, "{}");
  auto [changed2, later2, err4] = client->ServiceInstanceUpdate(nullptr, auth);
  ASSERT_EQ(err4, nullptr);
  EXPECT_EQ(runtime::CompactJSON(changed2->Payload), "{}");

  // The state and description are read from the reply's keys of the same names.
  server.Reply(200, R"({"state":"in progress","description":"half way"})");
  auto [state, err5] = client->ServiceInstanceLastOperationGet(nullptr, auth);
  ASSERT_EQ(err5, nullptr);
  EXPECT_EQ(state->Payload->State, "in progress");
  EXPECT_EQ(state->Payload->Description, "half way");

  server.Reply(409, R"({"description":"exists","error":"Conflict"})");
  auto [ok6, created6, accepted6, err6] = client->ServiceInstanceProvision(nullptr, auth);
  // The 409 error is the operation's own Conflict type, reached by a cast from the generic error
  // pointer.
  auto conflict = std::dynamic_pointer_cast<const ServiceInstanceProvisionConflict>(err6);
  ASSERT_NE(conflict, nullptr);
  // The text is the request line and status, the type name, two spaces, then the decoded error
  // fields; Code is 0 because the reply has no code key.
  EXPECT_EQ(err6->Text(),
            "[PUT /v2/service_instances/{instance_id}][409] serviceInstanceProvisionConflict  "
            "&{Code:0 Description:exists Error:Conflict Message:}");
}

// The loopback server's parser drops header lines without a value: the exact
// bytes show that the broker API version goes out also when empty, and an
// originating identity set to the empty text too.
TEST(ServiceInstancesWire, EmptyBrokerHeadersAreSent) {
  // A raw server answering with these fixed bytes: a two-byte "{}" body whose Content-Length must
  // match it.
  platform::http::testing::RawServer raw(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  auto [t, terr] = runtime::NewRestTransport(raw.Host(), "/", {"http"});
  ASSERT_EQ(terr, nullptr);
  auto client = New(t, nullptr);
  // A writer that adds nothing, so only the operation's own header fields appear in the requests.
  runtime::AuthorizationWriter none = [](runtime::OutgoingRequest&, const runtime::FormatRegistry&) {
    return runtime::ErrorPtr();
  };

  // Null parameters give an empty instance id in the request line, the version header with nothing
  // after its colon, and no originating identity at all.
  client->ServiceInstanceGet(nullptr, none);
  auto unset = NewServiceInstanceGetParams().WithXBrokerAPIOriginatingIdentity("").WithInstanceID("i1");
  // The identity set to the empty text goes out as an empty header next to the empty version.
  client->ServiceInstanceGet(&unset, none);
  auto requests = raw.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].starts_with("GET /v2/service_instances/ HTTP/1.1\r\n")) << requests[0];
  EXPECT_NE(requests[0].find("\r\nX-Broker-Api-Version:\r\n"), std::string::npos) << requests[0];
  EXPECT_EQ(requests[0].find("Originating"), std::string::npos) << requests[0];
  EXPECT_NE(requests[1].find("\r\nX-Broker-Api-Originating-Identity:\r\n"), std::string::npos) << requests[1];
  EXPECT_NE(requests[1].find("\r\nX-Broker-Api-Version:\r\n"), std::string::npos) << requests[1];
}

}  // namespace
}  // namespace qi::client::service_instances
