// The broker's API description document against a real HTTP server on
// 127.0.0.1.
#include "client/swagger_spec/swagger_spec_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"
#include "platform/runtime/runtime.h"

namespace qi::client::swagger_spec {
namespace {

using testing::CheckOperations;
using testing::TakesWriter;
using testing::OperationCase;
using testing::Undeclared;

using SwaggerSpecTest = testing::TagTest<Client, New>;

// No writer is taken, so CheckOperations checks that neither Authorization nor Crn goes out.
static_assert(!TakesWriter<&Client::ServiceBrokerSwaggerspec>);

// Only 200 is declared and there are no error records, so 400 and 500 give the undeclared-status
// error, as do 401 and 403 in the replay.
TEST_F(SwaggerSpecTest, FetchesTheDocumentWithoutCredentials) {
  auto params = NewServiceBrokerSwaggerspecParams();
  auto call = Call(&Client::ServiceBrokerSwaggerspec, &params);
  CheckOperations(server, {
                              {"200", call, "GET", "/v1/swagger.json", "", 200, "ServiceBrokerSwaggerspecOK", ""},
                              {"400", call, "GET", "/v1/swagger.json", "", 400, "", Undeclared(400)},
                              {"500", call, "GET", "/v1/swagger.json", "", 500, "", Undeclared(500)},
                          });

  server.Reply(200, R"({"swagger":"2.0","info":{"version":"1.0"},"paths":{}})");
  auto [doc, err] = client->ServiceBrokerSwaggerspec(nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  // The free-form document comes back with its keys in the order sent, not reordered.
  EXPECT_EQ(platform::runtime::CompactJSON(doc->Payload), R"({"swagger":"2.0","info":{"version":"1.0"},"paths":{}})");
}

}  // namespace
}  // namespace qi::client::swagger_spec
