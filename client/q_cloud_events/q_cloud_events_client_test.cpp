// The event operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_events/q_cloud_events_client.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_events {
namespace {

using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using EventsTest = testing::TagTest<Client, New>;

TEST_F(EventsTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // Accept-Language is left unset here, and no_language expects the header to be absent from the
  // request.
  auto get = NewQcloudEventsGetParams().WithCloudInstanceID("c1").WithEventID("e1");
  // The event ID's space and slash are escaped into one path segment as e%201%2F2, and the
  // language goes out as the header.
  auto get_de = NewQcloudEventsGetParams().WithCloudInstanceID("c1").WithEventID("e 1/2").WithAcceptLanguage("de-DE");
  // An empty language is still sent as an empty header, unlike an unset one.
  auto get_blank = NewQcloudEventsGetParams().WithCloudInstanceID("c1").WithEventID("e1").WithAcceptLanguage("");
  // The time goes into the query as written, with ':' and '+' arriving as %3A and %2B, as in at.
  auto since = NewQcloudEventsGetsinceParams().WithCloudInstanceID("c1").WithTime("2020-01-02T03:04:05+02:00");
  // Time is not parsed as a time: any text is sent, with spaces as "+" and "&" as %26 so it cannot
  // split the query.
  auto since_text = NewQcloudEventsGetsinceParams().WithCloudInstanceID("c1").WithTime("yesterday & today");
  // Time left unset drops the time query entirely, while the empty language header is still sent.
  auto since_none = NewQcloudEventsGetsinceParams().WithCloudInstanceID("c1").WithAcceptLanguage("");
  // Typed null: with no params the cloud instance segment is empty, giving
  // cloud-instances//events, and no language header is sent.
  const QcloudEventsGetsinceParams* no_params = nullptr;

  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string one = "/qcloud/v1/cloud-instances/c1/events/e1";
  const std::string all = "/qcloud/v1/cloud-instances/c1/events";
  const std::string at = all + "?time=2020-01-02T03%3A04%3A05%2B02%3A00";
  // Starts with a space because each case prepends "[GET" to it.
  const std::string one_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/events/{event_id}][";
  const std::string all_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/events][";
  // A nullopt value means the named header must be absent, not empty.
  const std::vector<std::pair<std::string, std::optional<std::string>>> no_language = {{"Accept-Language", std::nullopt}};

  // The listing declares only 400 and 500, so its 404 is undeclared, as is 410 for a single event.
  std::vector<OperationCase> cases = {
      {"get", C(&Client::QcloudEventsGet, &get), "GET", one, "", 200, "QcloudEventsGetOK", "", no_language},
      {"get in German", C(&Client::QcloudEventsGet, &get_de), "GET", all + "/e%201%2F2", "", 200, "QcloudEventsGetOK",
       "", {{"Accept-Language", "de-DE"}}},
      {"get empty language", C(&Client::QcloudEventsGet, &get_blank), "GET", one, "", 200, "QcloudEventsGetOK", "",
       {{"Accept-Language", ""}}},
      {"get 400", C(&Client::QcloudEventsGet, &get), "GET", one, "", 400, "",
       "[GET" + one_fmt + "400] qcloudEventsGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudEventsGet, &get), "GET", one, "", 404, "",
       "[GET" + one_fmt + "404] qcloudEventsGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudEventsGet, &get), "GET", one, "", 500, "",
       "[GET" + one_fmt + "500] qcloudEventsGetInternalServerError" + kEmptyError},
      {"get 410", C(&Client::QcloudEventsGet, &get), "GET", one, "", 410, "", Undeclared(410)},
      {"since", C(&Client::QcloudEventsGetsince, &since), "GET", at, "", 200, "QcloudEventsGetsinceOK", "", no_language},
      {"since any text", C(&Client::QcloudEventsGetsince, &since_text), "GET", all + "?time=yesterday+%26+today", "",
       200, "QcloudEventsGetsinceOK", ""},
      {"since no time", C(&Client::QcloudEventsGetsince, &since_none), "GET", all, "", 200, "QcloudEventsGetsinceOK", "",
       {{"Accept-Language", ""}}},
      {"since no params", C(&Client::QcloudEventsGetsince, no_params), "GET", "/qcloud/v1/cloud-instances//events", "",
       200, "QcloudEventsGetsinceOK", "", no_language},
      {"since 400", C(&Client::QcloudEventsGetsince, &since), "GET", at, "", 400, "",
       "[GET" + all_fmt + "400] qcloudEventsGetsinceBadRequest" + kEmptyError},
      {"since 500", C(&Client::QcloudEventsGetsince, &since), "GET", at, "", 500, "",
       "[GET" + all_fmt + "500] qcloudEventsGetsinceInternalServerError" + kEmptyError},
      {"since 404", C(&Client::QcloudEventsGetsince, &since), "GET", at, "", 404, "", Undeclared(404)},
  };
  CheckOperations(server, cases);
}

TEST_F(EventsTest, PayloadsAreTheEventRecords) {
  const std::string event = R"({"action":"delete","eventID":"e1","level":"info","message":"server deleted",)"
                            R"("metadata":{"n":1.50},"resource":"qvm-instance","time":"2020-01-02T03:04:05Z",)"
                            R"("timestamp":1577934245,"user":{"userID":"u1","email":"u@example.com"}})";
  server.Reply(200, event);
  auto [one, err] = client->QcloudEventsGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  const models::Event& e = *one->GetPayload();
  EXPECT_EQ(e.Level, "info");
  EXPECT_EQ(e.Timestamp, 1577934245);
  ASSERT_TRUE(e.User.has_value());
  EXPECT_EQ(e.User->Email, "u@example.com");
  // Metadata keeps its JSON text: 1.50 comes back as 1.50, not rewritten as another number form.
  EXPECT_EQ(models::ToJSON(*e.Metadata), R"({"n":1.50})");

  // A null element in the events array is kept as an element, so the size is 2.
  server.Reply(200, R"({"events":[)" + event + R"(,null]})");
  auto [all, err2] = client->QcloudEventsGetsince(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  ASSERT_TRUE(all->GetPayload()->Events.has_value());
  ASSERT_EQ(all->GetPayload()->Events->size(), 2u);
  EXPECT_EQ(all->GetPayload()->Events->at(0)->EventID, "e1");

  // An empty 200 body still gives a non-null record, with Events disengaged.
  server.Reply(200, "");
  auto [empty, err3] = client->QcloudEventsGetsince(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  ASSERT_NE(empty->GetPayload(), nullptr);
  EXPECT_FALSE(empty->GetPayload()->Events.has_value());
}

// An integer member takes integer literals only: a timestamp written with an
// exponent or a fraction fails the whole answer, with no record.
TEST_F(EventsTest, AnExponentWhereAnIntegerBelongsFailsTheRead) {
  // Each value is a valid JSON number but not an integer literal.
  for (const char* timestamp : {"1.5e9", "1e9", "1577934245.0"}) {
    server.Reply(200, std::string(R"({"events":[{"eventID":"e1","timestamp":)") + timestamp + "}]}");
    auto [all, err] = client->QcloudEventsGetsince(nullptr, auth);
    EXPECT_EQ(all, nullptr) << timestamp;
    ASSERT_NE(err, nullptr) << timestamp;
    // Code 0 marks a read failure rather than an HTTP status. The text quotes the number as
    // written and the member's name, and the result slot stays null.
    EXPECT_EQ(err->Code(), 0) << timestamp;
    EXPECT_EQ(err->Text(), "json: cannot read number " + std::string(timestamp) + " into integer member \"timestamp\"");

    // The single-event read fails the same way on the same timestamp.
    server.Reply(200, std::string(R"({"eventID":"e1","timestamp":)") + timestamp + "}");
    auto [one, err2] = client->QcloudEventsGet(nullptr, auth);
    EXPECT_EQ(one, nullptr) << timestamp;
    EXPECT_NE(err2, nullptr) << timestamp;
  }
  // A plain integer literal reads into Timestamp.
  server.Reply(200, R"({"events":[{"eventID":"e1","timestamp":1500000000}]})");
  auto [all, err] = client->QcloudEventsGetsince(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(all->GetPayload()->Events->at(0)->Timestamp, 1500000000);
}

}  // namespace
}  // namespace qi::client::q_cloud_events
