/*
 * Tests the aggregate. New gives 22 distinct tag clients that all hold the given transport and
 * registry, SetTransport reaches tag clients shared by copies, a null transport is an error, and
 * the HTTP factories build transports from the defaults or a TransportConfig. TagClients lists the
 * members by hand, so a tag added to QI_API_TAGS must also be added there for the count check to
 * pass.
 */
#include "client/quelt_zazo_api_client.h"

#include "client/tag_clients.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qi::client {
namespace {

namespace runtime = platform::runtime;

// Every tag client of the aggregate, in member order.
std::vector<const runtime::TagClient*> TagClients(const QueltZazoAPI& api) {
  std::vector<const runtime::TagClient*> out;
  // dynamic_cast gives null for a null member or one that is not a TagClient, and the loop below
  // asserts on that per index.
  auto add = [&out](const auto& member) { out.push_back(dynamic_cast<const runtime::TagClient*>(member.get())); };
  add(api.Authentication);
  add(api.CorvaneServiceInstances);
  add(api.Catalog);
  add(api.HardwarePlatforms);
  add(api.ZazoServiceBroker);
  add(api.OpenStacks);
  add(api.QCloudEvents);
  add(api.QCloudImages);
  add(api.QCloudInstances);
  add(api.QCloudNetworks);
  add(api.QCloudqVMInstances);
  add(api.QCloudsap);
  add(api.QCloudSnapshots);
  add(api.QCloudSystemPools);
  add(api.QCloudTasks);
  add(api.QCloudTenants);
  add(api.QCloudTenantsSSHKeys);
  add(api.QCloudVolumes);
  add(api.ServiceBindings);
  add(api.ServiceInstances);
  add(api.StorageTypes);
  add(api.SwaggerSpec);
  return out;
}

// EXPECT rather than ASSERT, because the helper returns a value; after a failure the test goes on
// with a null transport.
std::shared_ptr<runtime::RestTransport> Transport(std::string host, std::vector<std::string> schemes = {"https"}) {
  auto [t, err] = runtime::NewRestTransport(std::move(host), "/", std::move(schemes));
  EXPECT_EQ(err, nullptr);
  return t;
}

TEST(QueltZazoAPITest, EveryTagClientSharesTheTransportAndTheRegistry) {
  auto transport = Transport("api.example:443");
  runtime::FormatRegistry own;
  // The first pass checks the default registry and the second checks a caller-owned one.
  for (const runtime::FormatRegistry* given : std::vector<const runtime::FormatRegistry*>{nullptr, &own}) {
    auto [api, err] = New(transport, given);
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(api.Transport, transport);
    auto clients = TagClients(api);
    ASSERT_EQ(clients.size(), 22u);
    // Registries are compared by address, not by content.
    const runtime::FormatRegistry* expected = given ? given : &runtime::DefaultFormats();
    for (size_t i = 0; i < clients.size(); ++i) {
      ASSERT_NE(clients[i], nullptr) << i;
      EXPECT_EQ(clients[i]->Transport(), transport) << i;
      EXPECT_EQ(clients[i]->Formats(), expected) << i;
      // Comparing each client with every earlier one shows that no two members share a client
      // object.
      for (size_t j = 0; j < i; ++j) EXPECT_NE(clients[i], clients[j]);
    }
  }

  // A copy shares the tag clients; SetTransport moves all of them.
  auto [api, err] = New(transport);
  // The copy shares the tag client objects but holds its own Transport member.
  QueltZazoAPI copy = api;
  auto other = Transport("other.example");
  api.SetTransport(other);
  EXPECT_EQ(api.Transport, other);
  for (const auto* c : TagClients(api)) EXPECT_EQ(c->Transport(), other);
  EXPECT_EQ(copy.Transport, transport);
  // The copy's own Transport still names the old transport, yet its shared tag clients report the
  // new one.
  for (const auto* c : TagClients(copy)) EXPECT_EQ(c->Transport(), other);
}

TEST(QueltZazoAPITest, MissingTransportIsAnError) {
  auto [api, err] = New(nullptr);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Text(), "no REST transport given for the API client");
  // One member is checked as a sample that the returned aggregate is empty.
  EXPECT_EQ(api.QCloudqVMInstances, nullptr);
}

TEST(QueltZazoAPITest, TransportConfigurations) {
  EXPECT_EQ(DefaultAPISchemes(), std::vector<std::string>{"https"});

  auto [api, err] = NewHTTPClient(nullptr);
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(api.Transport->Host, "localhost");
  EXPECT_EQ(api.Transport->BasePath, "/");
  EXPECT_EQ(api.Transport->Schemes, std::vector<std::string>{"http"});

  // auto deduces a TransportConfig value, so the chain's result is copied before the temporary it
  // refers to is destroyed.
  auto config = DefaultTransportConfig().WithHost("h:8443").WithBasePath("api").WithSchemes({"http", "https"});
  // Checked after the config was changed, to show that the static default was not altered.
  EXPECT_EQ(DefaultSchemes(), std::vector<std::string>{"http"});
  auto [api2, err2] = NewHTTPClientWithConfig(nullptr, &config);
  ASSERT_EQ(err2, nullptr);
  EXPECT_EQ(api2.Transport->Host, "h:8443");
  // A base path given without a leading slash is read back with one.
  EXPECT_EQ(api2.Transport->BasePath, "/api");
  EXPECT_EQ(api2.Transport->Schemes, (std::vector<std::string>{"http", "https"}));

  // No scheme is never a silent choice of one.
  auto none = DefaultTransportConfig().WithSchemes({});
  // An empty scheme list makes an error and a null transport rather than falling back to a default
  // scheme.
  auto [api3, err3] = NewHTTPClientWithConfig(nullptr, &none);
  EXPECT_NE(err3, nullptr);
  EXPECT_EQ(api3.Transport, nullptr);
}

}  // namespace
}  // namespace qi::client
