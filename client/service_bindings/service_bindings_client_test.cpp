// The broker's binding operations against a real HTTP server on 127.0.0.1:
// what each sends, and which record or error each status gives.
#include "client/service_bindings/service_bindings_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::service_bindings {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

// These spellings differ in case from the declared header names; HTTP header names are
// case-insensitive.
const std::string kVersion = "X-Broker-Api-Version";
const std::string kOrigin = "X-Broker-Api-Originating-Identity";
// The path that the ids i1 and b1 give when put into the template.
const std::string kPath = "/v2/service_instances/i1/service_bindings/b1";

using ServiceBindingsTest = testing::TagTest<Client, New>;

TEST_F(ServiceBindingsTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  models::ServiceBindingRequest request;
  request.PlanID = "p1";
  request.ServiceID = "s1";
  // The angle brackets show up unescaped in the expected JSON body.
  request.BindResource.emplace().AppGUID = "a<1>";
  // An originating identity set to an empty string is still sent as an empty header, and
  // accepts_incomplete set to false is still sent.
  auto bind = NewServiceBindingBindingParams()
                  .WithXBrokerAPIVersion("2.12")
                  .WithXBrokerAPIOriginatingIdentity("")
                  .WithAcceptsIncomplete(false)
                  .WithBindingID("b1")
                  .WithBody(request)
                  .WithInstanceID("i1");
  auto get = NewServiceBindingGetParams()
                 .WithXBrokerAPIVersion("2.12")
                 .WithXBrokerAPIOriginatingIdentity("u")
                 .WithBindingID("b1")
                 .WithInstanceID("i1");
  // PlanID set to an empty string is left out of the query, as last_target shows.
  auto last = NewServiceBindingLastOperationGetParams()
                  .WithXBrokerAPIVersion("2.12")
                  .WithBindingID("b1")
                  .WithInstanceID("i1")
                  .WithOperation("op")
                  .WithPlanID("")
                  .WithServiceID("s1");
  // Neither the originating identity nor PlanID is set, so the header is absent and plan_id is
  // left out of the query.
  auto unbind = NewServiceBindingUnbindingParams()
                    .WithXBrokerAPIVersion("2.12")
                    .WithAcceptsIncomplete(true)
                    .WithBindingID("b1")
                    .WithInstanceID("i1")
                    .WithServiceID("s1");
  // A null parameter record still makes a request: the path ids are empty, the version header is
  // empty and the origin header is absent.
  const ServiceBindingGetParams* no_get = nullptr;

  // C captures the fixture to reach its Call, pairing a client method with a parameter record.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // Error texts carry the path template, not the filled path, followed by the status and the
  // operation's result name starting with a lower-case letter.
  const std::string one = " /v2/service_instances/{instance_id}/service_bindings/{binding_id}][";
  const std::string last_fmt = "[GET /v2/service_instances/{instance_id}/service_bindings/{binding_id}/last_operation][";
  const std::string bind_target = kPath + "?accepts_incomplete=false";
  // The body keys come in byte order, and the body ends with a newline.
  const std::string bind_json = "{\"bind_resource\":{\"app_guid\":\"a<1>\"},\"plan_id\":\"p1\",\"service_id\":\"s1\"}\n";
  // Queries follow the declared order, and the empty plan_id has been dropped.
  const std::string last_target = kPath + "/last_operation?operation=op&service_id=s1";
  const std::string unbind_target = kPath + "?accepts_incomplete=true&service_id=s1";

  // Each case gives a name, the call, the expected method, target and body, the status the server
  // answers with, the expected result name on success or the expected error text, and optionally
  // headers, where nullopt means absent. Statuses an operation does not declare expect the text
  // from Undeclared.
  std::vector<OperationCase> cases = {
      {"bind 200", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 200,
       "ServiceBindingBindingOK", "", {{kVersion, "2.12"}, {kOrigin, ""}}},
      {"bind 201", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 201,
       "ServiceBindingBindingCreated", ""},
      {"bind 202", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 202,
       "ServiceBindingBindingAccepted", ""},
      {"bind 400", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 400, "",
       "[PUT" + one + "400] serviceBindingBindingBadRequest" + kEmptyError},
      {"bind 409", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 409, "",
       "[PUT" + one + "409] serviceBindingBindingConflict" + kEmptyError},
      {"bind 422", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 422, "",
       "[PUT" + one + "422] serviceBindingBindingUnprocessableEntity" + kEmptyError},
      {"bind 410", C(&Client::ServiceBindingBinding, &bind), "PUT", bind_target, bind_json, 410, "", Undeclared(410)},
      {"get", C(&Client::ServiceBindingGet, &get), "GET", kPath, "", 200, "ServiceBindingGetOK", "",
       {{kVersion, "2.12"}, {kOrigin, "u"}}},
      {"get no params", C(&Client::ServiceBindingGet, no_get), "GET", "/v2/service_instances//service_bindings/", "", 200,
       "ServiceBindingGetOK", "", {{kVersion, ""}, {kOrigin, std::nullopt}}},
      {"get 404", C(&Client::ServiceBindingGet, &get), "GET", kPath, "", 404, "",
       "[GET" + one + "404] serviceBindingGetNotFound" + kEmptyError},
      {"get 410", C(&Client::ServiceBindingGet, &get), "GET", kPath, "", 410, "", Undeclared(410)},
      {"get 204", C(&Client::ServiceBindingGet, &get), "GET", kPath, "", 204, "", Undeclared(204)},
      {"last operation", C(&Client::ServiceBindingLastOperationGet, &last), "GET", last_target, "", 200,
       "ServiceBindingLastOperationGetOK", "", {{kVersion, "2.12"}, {kOrigin, std::nullopt}}},
      {"last operation 400", C(&Client::ServiceBindingLastOperationGet, &last), "GET", last_target, "", 400, "",
       last_fmt + "400] serviceBindingLastOperationGetBadRequest" + kEmptyError},
      {"last operation 410", C(&Client::ServiceBindingLastOperationGet, &last), "GET", last_target, "", 410, "",
       last_fmt + "410] serviceBindingLastOperationGetGone" + kEmptyError},
      {"unbind 200", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 200,
       "ServiceBindingUnbindingOK", "", {{kVersion, "2.12"}, {kOrigin, std::nullopt}}},
      {"unbind 202", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 202,
       "ServiceBindingUnbindingAccepted", ""},
      {"unbind 400", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 400, "",
       "[DELETE" + one + "400] serviceBindingUnbindingBadRequest" + kEmptyError},
      {"unbind 410", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 410, "",
       "[DELETE" + one + "410] serviceBindingUnbindingGone" + kEmptyError},
      {"unbind 422", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 422, "",
       Undeclared(422)},
      {"unbind 201", C(&Client::ServiceBindingUnbinding, &unbind), "DELETE", unbind_target, "", 201, "",
       Undeclared(201)},
  };
  // CheckOperations runs every case against the fixture's server.
  CheckOperations(server, cases);
}

TEST_F(ServiceBindingsTest, AnswersFillTheirSlotsAndPayloads) {
  // A bind without a body sends none.
  server.Reply(201, R"({"credentials":{"uri":"nfs://h","port":2049.0},"volume_mounts":[{"driver":"nfs"}]})");
  // With null parameters the bind sends no body, and only the slot for 201 is filled.
  auto [ok, created, accepted, err] = client->ServiceBindingBinding(nullptr, auth);
  // err->Text() is evaluated only when the assertion fails, that is, when err is non-null.
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(accepted, nullptr);
  // The record writes its free-form members with their keys in byte order.
  EXPECT_EQ(runtime::CompactJSON(*created),
            R"({"Payload":{"credentials":{"port":2049.0,"uri":"nfs://h"},"volume_mounts":[{"container_dir":null,)"
            R"("device":null,"device_type":null,"driver":"nfs","mode":null}]}})");
  EXPECT_EQ(server.Last().body, "");

  server.Reply(202, R"({"operation":"bind-1"})");
  auto [ok2, created2, accepted2, err2] = client->ServiceBindingBinding(nullptr, auth);
  ASSERT_EQ(err2, nullptr);
  // The 202 slot reaches its payload through a pointer.
  EXPECT_EQ(accepted2->Payload->Operation, "bind-1");

  // An unbind answered 200 with an empty body: no free-form value.
  server.Reply(200, "");
  // Unbinding has two success slots, for 200 and 202, besides the error.
  auto [removed, pending, err3] = client->ServiceBindingUnbinding(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  EXPECT_EQ(pending, nullptr);
  // An empty 200 body leaves the in-place free-form payload null.
  EXPECT_TRUE(removed->Payload.is_null());
  // The null parameter record leaves both path ids empty.
  EXPECT_EQ(server.Last().target, "/v2/service_instances//service_bindings/");

  server.Reply(200, R"({"parameters":{"k":1},"syslog_drain_url":"syslog://d"})");
  auto [binding, err4] = client->ServiceBindingGet(nullptr, auth);
  ASSERT_EQ(err4, nullptr);
  EXPECT_EQ(binding->Payload->SyslogDrainURL, "syslog://d");
  // Free-form parameters are kept as JSON and written back compactly.
  EXPECT_EQ(runtime::CompactJSON(binding->Payload->Parameters), R"({"k":1})");
}

}  // namespace
}  // namespace qi::client::service_bindings
