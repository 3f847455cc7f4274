// The broker's catalogue against a real HTTP server on 127.0.0.1.
#include "client/catalog/catalog_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::catalog {
namespace {

using testing::CheckOperations;
using testing::OperationCase;
using testing::Undeclared;

using CatalogTest = testing::TagTest<Client, New>;

TEST_F(CatalogTest, SendsTheBrokerVersionAndDeclaresNoError) {
  // With null params the header still goes out, with an empty value, as the no-params row expects.
  const CatalogGetParams* none = nullptr;
  auto versioned = NewCatalogGetParams().WithXBrokerAPIVersion("2.12");
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // The optional last field of a row lists headers the server must have received. CatalogGet
  // declares only 200, so both 400 and 500 come back as Undeclared errors.
  CheckOperations(server, {
                              {"no params", C(&Client::CatalogGet, none), "GET", "/v2/catalog", "", 200, "CatalogGetOK",
                               "", {{"X-Broker-Api-Version", ""}}},
                              {"versioned", C(&Client::CatalogGet, &versioned), "GET", "/v2/catalog", "", 200,
                               "CatalogGetOK", "", {{"X-Broker-Api-Version", "2.12"}}},
                              {"400", C(&Client::CatalogGet, &versioned), "GET", "/v2/catalog", "", 400, "",
                               Undeclared(400)},
                              {"500", C(&Client::CatalogGet, &versioned), "GET", "/v2/catalog", "", 500, "",
                               Undeclared(500)},
                          });

  server.Reply(200, R"({"services":[{"id":"s1","name":"quelt","bindable":true,"plans":[{"id":"p1","free":false}]}]})");
  auto [ok, err] = client->CatalogGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  // at(0) throws if the decoded services or plans list is empty, which fails the test instead of
  // reading past the end.
  const auto& service = ok->Payload->Services->at(0);
  EXPECT_EQ(service->Name, "quelt");
  // The explicit false in the answer must be decoded as false.
  EXPECT_EQ(service->Plans->at(0)->Free, false);
}

}  // namespace
}  // namespace qi::client::catalog
