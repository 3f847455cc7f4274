// The broker's health (GET and HEAD), version and time-out test against a real
// HTTP server on 127.0.0.1: what each sends, and which record or error each
// status gives.
#include "client/zazo_service_broker/zazo_service_broker_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::zazo_service_broker {
namespace {

using testing::CheckOperations;
using testing::TakesWriter;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using BrokerTest = testing::TagTest<Client, New>;

// Only the version request takes the authorisation writer.
static_assert(TakesWriter<&Client::ServiceBrokerVersion>);
// These three mirror the NOAUTH marks in the client's operation list, so their methods take no
// writer. Marking one AUTH there would break its check.
static_assert(!TakesWriter<&Client::ServiceBrokerHealth>);
static_assert(!TakesWriter<&Client::ServiceBrokerHealthHead>);
static_assert(!TakesWriter<&Client::ServiceBrokerTestTimeout>);

// Each case gives a name, a ready call, the method and path (query included) the server must
// receive, and the status it replies with. It ends with either the answer type's name or the exact
// error text.
TEST_F(BrokerTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  auto health = NewServiceBrokerHealthParams();
  auto head = NewServiceBrokerHealthHeadParams();
  // Left unset, the timeout test's t is sent as 0, as the "timeout" case's path shows.
  auto wait = NewServiceBrokerTestTimeoutParams();
  // A negative t must be written with its sign and not escaped: t=-30.
  auto wait_negative = NewServiceBrokerTestTimeoutParams().WithT(-30);
  auto version = NewServiceBrokerVersionParams();

  // C binds a method to its parameters through the fixture's Call, so each case holds a call that
  // CheckOperations can run against the server.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // A declared 400 error reads "[METHOD path][400] <operation>BadRequest" followed by kEmptyError.
  // A status the operation does not declare gives Undeclared(status), e.g. 400 for the timeout
  // test, which declares only 200.
  std::vector<OperationCase> cases = {
      {"health", C(&Client::ServiceBrokerHealth, &health), "GET", "/broker/v1/health", "", 200, "ServiceBrokerHealthOK",
       ""},
      {"health 400", C(&Client::ServiceBrokerHealth, &health), "GET", "/broker/v1/health", "", 400, "",
       "[GET /broker/v1/health][400] serviceBrokerHealthBadRequest" + kEmptyError},
      {"health 500", C(&Client::ServiceBrokerHealth, &health), "GET", "/broker/v1/health", "", 500, "",
       Undeclared(500)},
      {"head", C(&Client::ServiceBrokerHealthHead, &head), "HEAD", "/broker/v1/health", "", 200,
       "ServiceBrokerHealthHeadOK", ""},
      {"head 400", C(&Client::ServiceBrokerHealthHead, &head), "HEAD", "/broker/v1/health", "", 400, "",
       "[HEAD /broker/v1/health][400] serviceBrokerHealthHeadBadRequest" + kEmptyError},
      {"head 404", C(&Client::ServiceBrokerHealthHead, &head), "HEAD", "/broker/v1/health", "", 404, "",
       Undeclared(404)},
      // The integer query is always sent, zero included.
      {"timeout", C(&Client::ServiceBrokerTestTimeout, &wait), "GET", "/broker/v1/test/timeout?t=0", "", 200,
       "ServiceBrokerTestTimeoutOK", ""},
      {"timeout negative", C(&Client::ServiceBrokerTestTimeout, &wait_negative), "GET", "/broker/v1/test/timeout?t=-30",
       "", 200, "ServiceBrokerTestTimeoutOK", ""},
      {"timeout 400", C(&Client::ServiceBrokerTestTimeout, &wait), "GET", "/broker/v1/test/timeout?t=0", "", 400, "",
       Undeclared(400)},
      {"version", C(&Client::ServiceBrokerVersion, &version), "GET", "/broker/v1/version", "", 200,
       "ServiceBrokerVersionOK", ""},
      {"version 400", C(&Client::ServiceBrokerVersion, &version), "GET", "/broker/v1/version", "", 400, "",
       "[GET /broker/v1/version][400] serviceBrokerVersionBadRequest" + kEmptyError},
      {"version 500", C(&Client::ServiceBrokerVersion, &version), "GET", "/broker/v1/version", "", 500, "",
       Undeclared(500)},
  };
  // Runs every case against the local server, checking the request it received and the answer or
  // error text each call returned.
  CheckOperations(server, cases);
}

// The same reply text is read by HEAD and GET: only GET fills the record from it.
TEST_F(BrokerTest, OnlyTheStatusOfAHeadAnswerTells) {
  // The server announces a body the HEAD answer never carries.
  server.Reply(200, R"({"status":"ok"})");
  // Null parameters are accepted, and the call still succeeds.
  auto [head, err] = client->ServiceBrokerHealthHead(nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  // The HEAD answer's record stays empty, with Status unset, though the reply text holds a status.
  EXPECT_FALSE(head->Payload->Status.has_value());
  // The reply set above still holds for this call, so GET reads the same text and fills Status
  // with "ok".
  auto [get, err2] = client->ServiceBrokerHealth(nullptr);
  ASSERT_EQ(err2, nullptr);
  EXPECT_EQ(get->Payload->Status, "ok");

  server.Reply(200, R"({"version":"1.4","buildDate":"2024-05-06"})");
  // Version alone is passed the fixture's auth writer.
  auto [version, err3] = client->ServiceBrokerVersion(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  EXPECT_EQ(version->Payload->Version, "1.4");
  // The timeout test gets the version text set above, and its free-form object takes any JSON
  // object as it stands.
  auto [waited, err4] = client->ServiceBrokerTestTimeout(nullptr);
  ASSERT_EQ(err4, nullptr);
  EXPECT_TRUE(waited->Payload.is_object());
}

}  // namespace
}  // namespace qi::client::zazo_service_broker
