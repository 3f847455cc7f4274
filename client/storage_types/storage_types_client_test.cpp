// The broker's storage-type listing against a real HTTP server on 127.0.0.1.
#include "client/storage_types/storage_types_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::storage_types {
namespace {

using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::TakesWriter;
using testing::Undeclared;

using StorageTypesTest = testing::TagTest<Client, New>;

// The broker asks no credentials: the method takes no writer to send any.
static_assert(!TakesWriter<&Client::ServiceBrokerStoragetypesGet>);

// The operation takes no writer, so CheckOperations expects neither Authorization nor Crn in the
// handed request or on the wire; null and default parameters must send the same request.
TEST_F(StorageTypesTest, SendsNothingButTheRequest) {
  const ServiceBrokerStoragetypesGetParams* none = nullptr;
  auto fresh = NewServiceBrokerStoragetypesGetParams();
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string path = "/broker/v1/storage-types";
  // Only 500 is declared. 201 and 204 give the undeclared-status error although they are success
  // codes, and the later 401 and 403 replay covers every case.
  std::vector<OperationCase> cases = {
      {"no params", C(&Client::ServiceBrokerStoragetypesGet, none), "GET", path, "", 200,
       "ServiceBrokerStoragetypesGetOK", ""},
      {"params", C(&Client::ServiceBrokerStoragetypesGet, &fresh), "GET", path, "", 200,
       "ServiceBrokerStoragetypesGetOK", ""},
      {"500", C(&Client::ServiceBrokerStoragetypesGet, &fresh), "GET", path, "", 500, "",
       "[GET /broker/v1/storage-types][500] serviceBrokerStoragetypesGetInternalServerError" + kEmptyError},
      {"201", C(&Client::ServiceBrokerStoragetypesGet, &fresh), "GET", path, "", 201, "", Undeclared(201)},
      {"204", C(&Client::ServiceBrokerStoragetypesGet, &fresh), "GET", path, "", 204, "", Undeclared(204)},
      {"404", C(&Client::ServiceBrokerStoragetypesGet, &fresh), "GET", path, "", 404, "", Undeclared(404)},
  };
  CheckOperations(server, cases);
}

TEST_F(StorageTypesTest, TheMapIsFilledInPlace) {
  // A region maps to an optional list whose entries are optional records: the JSON null in the
  // west list stays as an empty entry, so that list keeps size 2.
  server.Reply(200, R"({"xq-west-2":[{"type":"brisk","description":"fast","default":true},null],"xq-east":[]})");
  auto [ok, err] = client->ServiceBrokerStoragetypesGet(nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(ok->Payload.has_value());
  ASSERT_EQ(ok->Payload->size(), 2u);
  const auto& west = ok->Payload->at("xq-west-2");
  ASSERT_TRUE(west.has_value());
  ASSERT_EQ(west->size(), 2u);
  EXPECT_EQ((*west)[0]->Type, "brisk");
  EXPECT_FALSE((*west)[1].has_value());

  // An empty or null body leaves the payload unset; only "{}" gives a map, and that map is empty.
  struct Case {
    const char* body;
    bool has_map;
  } unset[] = {{"", false}, {"null", false}, {"{}", true}};
  for (const auto& c : unset) {
    server.Reply(200, c.body);
    auto [got, err2] = client->ServiceBrokerStoragetypesGet(nullptr);
    ASSERT_EQ(err2, nullptr) << c.body;
    EXPECT_EQ(got->Payload.has_value(), c.has_map) << c.body;
    if (got->Payload) {
      EXPECT_TRUE(got->Payload->empty());
    }
  }

  // Another kind of JSON value is the decoder's failure, not a record.
  for (const char* body : {R"([{"type":"brisk"}])", R"("brisk")"}) {
    server.Reply(200, body);
    auto [got, err3] = client->ServiceBrokerStoragetypesGet(nullptr);
    EXPECT_EQ(got, nullptr) << body;
    EXPECT_NE(err3, nullptr) << body;
  }
}

}  // namespace
}  // namespace qi::client::storage_types
