// The broker's hardware-platform listing against a real HTTP server on
// 127.0.0.1.
#include "client/hardware_platforms/hardware_platforms_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::hardware_platforms {
namespace {

using testing::CheckOperations;
using testing::TakesWriter;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using HardwarePlatformsTest = testing::TagTest<Client, New>;

// The operation is listed NOAUTH in QI_HARDWARE_PLATFORMS_OPERATIONS, so its method must fail
// TakesWriter. The direct calls below pass only the params, with no auth argument.
static_assert(!TakesWriter<&Client::ServiceBrokerHardwareplatformsGet>);

// A null params pointer and a zone set to "" both send the bare path with no query, so an empty
// zone counts as not given. A zone with spaces goes into the query with each space written as "+".
TEST_F(HardwarePlatformsTest, SendsTheRegionZoneOnlyWhenGiven) {
  // Typed null pointer, because C's const auto* parameter cannot be deduced from a plain nullptr.
  const ServiceBrokerHardwareplatformsGetParams* none = nullptr;
  auto empty = NewServiceBrokerHardwareplatformsGetParams().WithRegionZone("");
  auto zone = NewServiceBrokerHardwareplatformsGetParams().WithRegionZone("xq south 1");
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string path = "/broker/v1/hardware-platforms";
  // Each case reads by position: name, call, method, target, body, reply status, success type
  // name, error text. The declared 500 gets its own named error and the undeclared 400 gets the
  // Undeclared text.
  std::vector<OperationCase> cases = {
      {"no params", C(&Client::ServiceBrokerHardwareplatformsGet, none), "GET", path, "", 200,
       "ServiceBrokerHardwareplatformsGetOK", ""},
      {"empty zone", C(&Client::ServiceBrokerHardwareplatformsGet, &empty), "GET", path, "", 200,
       "ServiceBrokerHardwareplatformsGetOK", ""},
      {"zone", C(&Client::ServiceBrokerHardwareplatformsGet, &zone), "GET", path + "?regionZone=xq+south+1", "", 200,
       "ServiceBrokerHardwareplatformsGetOK", ""},
      {"500", C(&Client::ServiceBrokerHardwareplatformsGet, &zone), "GET", path + "?regionZone=xq+south+1", "", 500, "",
       "[GET /broker/v1/hardware-platforms][500] serviceBrokerHardwareplatformsGetInternalServerError" + kEmptyError},
      {"400", C(&Client::ServiceBrokerHardwareplatformsGet, &zone), "GET", path + "?regionZone=xq+south+1", "", 400, "",
       Undeclared(400)},
  };
  CheckOperations(server, cases);
}

// The 200 payload is declared in place as an optional map, so it sits directly in ok->Payload. An
// entry whose value is {} still counts toward the size of 2. "{}" gives an engaged empty map, and
// an empty body leaves it disengaged with no error.
TEST_F(HardwarePlatformsTest, TheMapIsFilledInPlace) {
  server.Reply(200, R"({"t707":{"type":"t707"},"t404":{}})");
  auto [ok, err] = client->ServiceBrokerHardwareplatformsGet(nullptr);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(ok->Payload.has_value());
  EXPECT_EQ(ok->Payload->size(), 2u);
  EXPECT_TRUE(ok->Payload->contains("t707"));

  server.Reply(200, "{}");
  auto [none, err2] = client->ServiceBrokerHardwareplatformsGet(nullptr);
  ASSERT_EQ(err2, nullptr);
  ASSERT_TRUE(none->Payload.has_value());
  EXPECT_TRUE(none->Payload->empty());

  server.Reply(200, "");
  auto [absent, err3] = client->ServiceBrokerHardwareplatformsGet(nullptr);
  ASSERT_EQ(err3, nullptr);
  EXPECT_FALSE(absent->Payload.has_value());
}

}  // namespace
}  // namespace qi::client::hardware_platforms
