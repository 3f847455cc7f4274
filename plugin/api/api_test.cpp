/*
 * Tests the QIaaS client factory and IamCall against a local HTTP test server and a fake plugin
 * context. The fixture replaces the global PlatformServices with fixed addresses and restores it
 * after each test, so the service each endpoint picks can be checked exactly. The Context subclass
 * returns a preset refresh result and counts calls, which lets a test drive the path of a 401,
 * then a token refresh, then a retry. The tests cover the token headers, the service choice, the
 * timeout conversion, the single refresh, body-reading failures and transport errors.
 */
#include "plugin/api/api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/http/test_server.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/plugin/context_fake.h"

namespace qi::plugin::api {
namespace {

using platform::http::testing::TestServer;

// A context whose token refresh answers as the test says and counts calls.
class Context : public sdk::plugin::FakePluginContext {
 public:
  using FakePluginContext::FakePluginContext;
  // The default refresh succeeds with "Bearer fresh" and no error; the refresh test resets it
  // before every case because the context outlives each loop iteration.
  sdk::plugin::RefreshResult refresh{"Bearer fresh", std::nullopt};
  int refreshes = 0;
  // Each call is counted, so a test can tell a single refresh apart from none at all.
  sdk::plugin::RefreshResult RefreshIAMToken() override {
    ++refreshes;
    return refresh;
  }
};

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // PlatformServices is global, so saving it here and restoring it in TearDown keeps the fixed
    // addresses away from other tests.
    saved = PlatformServices;
    PlatformServices = {"http://rc", "http://rc-test", "http://gc", "http://gc-test"};
  }
  void TearDown() override { PlatformServices = saved; }

  PlatformURLs saved;
  sdk::common::file_helpers::TestDir dir;
  // Members are initialised in declaration order, so dir already exists when ctx is built from its
  // path.
  Context ctx{dir.path()};
};

TEST_F(ApiTest, ClientCarriesTheStoredTokenAndChoosesTheServices) {
  struct Case {
    std::string api_endpoint, rc, catalog;
  };
  // The standard host picks the production services; a testbed host or a "stage1" path picks the
  // test services; a bare "stage" host and an upper-case "TESTBED" both fall back to production,
  // so the match is case-sensitive. The catalog endpoint always gets "/api/v1" appended.
  const std::vector<Case> cases = {
      {"https://api.kvocloud.example", "http://rc", "http://gc/api/v1"},
      {"https://api-testbed.kvocloud.example", "http://rc-test", "http://gc-test/api/v1"},
      {"https://api.kvocloud.example/stage1", "http://rc-test", "http://gc-test/api/v1"},
      // "stage" alone chooses the service's test domain, not these services'.
      {"https://stage.kvocloud.example", "http://rc", "http://gc/api/v1"},
      {"https://api-TESTBED.kvocloud.example", "http://rc", "http://gc/api/v1"},
  };
  ctx.iam_token = "Bearer abc";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.api_endpoint);
    ctx.api_endpoint = c.api_endpoint;
    // A new client is made for each case because the services are chosen when the client is built.
    QiaasClient client = NewQiaasClient(ctx);
    EXPECT_EQ(client.RcEndpoint, c.rc);
    EXPECT_EQ(client.CatalogEndpoint, c.catalog);
    EXPECT_EQ(client.QiaasServiceName, "quelt-iaas");
    EXPECT_EQ(client.Pc, &ctx);
    EXPECT_EQ(client.Client.DefaultHeader.Get("Authorization"), "Bearer abc");
    EXPECT_EQ(client.Client.DefaultHeader.Get("X-AUTH-USER-TOKEN"), "Bearer abc");
  }
}

TEST_F(ApiTest, RequestsGetTheHostsTimeOut) {
  // Seconds go in and milliseconds come out: 0 gives the 60000 default, 5 gives 5000, -1 gives 0,
  // and INT64_MAX is held to 100 years of 366 days, which is 3,162,240,000,000 ms.
  const std::vector<std::pair<int64_t, int64_t>> cases = {{0, 60000}, {5, 5000}, {-1, 0}, {INT64_MAX, int64_t{100} * 366 * 24 * 3600 * 1000}};
  for (const auto& [seconds, ms] : cases) {
    ctx.http_timeout = seconds;
    // Asserted first so the next line never dereferences a null HTTPClient.
    ASSERT_TRUE(NewQiaasClient(ctx).Client.HTTPClient);
    EXPECT_EQ(NewQiaasClient(ctx).Client.HTTPClient->timeout_ms, ms) << seconds;
  }
}

TEST_F(ApiTest, IamCallRefreshesAnExpiredTokenOnce) {
  struct Case {
    std::string name;
    std::vector<int> statuses;  // the server's answers in turn
    std::optional<std::string> refresh_error;
    int requests, refreshes;
    std::optional<int> status;  // of the response returned
    std::string error;          // "" for none
  };
  // A 401 leads to one refresh and one retry with the new token. A failed refresh sends no retry
  // and returns its error with no response. A second 401 is returned as an error carrying its
  // status and body. A 500 is not retried.
  const std::vector<Case> cases = {
      {"ok", {200}, std::nullopt, 1, 0, 200, ""},
      {"refreshed", {401, 200}, std::nullopt, 2, 1, 200, ""},
      {"refresh fails", {401, 200}, "IAM endpoint is not set", 1, 1, std::nullopt, "IAM endpoint is not set"},
      {"still 401", {401, 401}, std::nullopt, 2, 1, 401,
       "Error response from server. Status code: 401; message: {\"n\":401}"},
      {"other failure", {500, 200}, std::nullopt, 1, 0, 500,
       "Error response from server. Status code: 500; message: {\"n\":500}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestServer server;
    size_t turn = 0;
    server.Handle([&](const httplib::Request&, httplib::Response& res) {
      // The index is clamped to the last status, so any extra request gets the final answer; with
      // {401, 200} the first request gets 401 and the second gets 200.
      res.status = c.statuses[std::min(turn++, c.statuses.size() - 1)];
      res.set_content("{\"n\":" + std::to_string(res.status) + "}", "application/json");
    });
    ctx.iam_token = "Bearer old";
    ctx.refreshes = 0;
    ctx.refresh = {"Bearer fresh", std::nullopt};
    // A failing refresh yields an empty token together with the case's error text.
    if (c.refresh_error) ctx.refresh = {"", sdk::plugin::RefreshError{*c.refresh_error}};
    QiaasClient client = NewQiaasClient(ctx);
    std::string read;
    auto result = IamCall(client, rest::GetRequest(server.URL() + "/x?a=1"),
                          [&](std::string_view body) -> std::optional<std::string> {
                            read = body;
                            return std::nullopt;
                          });
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(c.requests));
    EXPECT_EQ(ctx.refreshes, c.refreshes);
    for (size_t i = 0; i < requests.size(); ++i) {
      // The first request carries the old token and any retry carries the refreshed one, in both
      // auth headers.
      std::string token = i == 0 ? "Bearer old" : "Bearer fresh";
      EXPECT_EQ(requests[i].target, "/x?a=1");
      EXPECT_EQ(requests[i].Header("Authorization"), token);
      EXPECT_EQ(requests[i].Header("X-Auth-User-Token"), token);
    }
    EXPECT_EQ(result.response.has_value(), c.status.has_value());
    if (c.status && result.response) {
      EXPECT_EQ(result.response->status_code, *c.status);
    }
    EXPECT_EQ(result.error ? result.error->Text() : "", c.error);
    // The reader sees only the body of a successful final response; when there is any error, it is
    // never given a body.
    EXPECT_EQ(read, c.error.empty() ? "{\"n\":200}" : "");
    // The new token stays on the client for later requests.
    if (c.refreshes && !c.refresh_error) {
      EXPECT_EQ(client.Client.DefaultHeader.Get("Authorization"), "Bearer fresh");
    }
  }
}

TEST_F(ApiTest, IamCallReportsBodiesItCannotRead) {
  TestServer server;
  QiaasClient client = NewQiaasClient(ctx);
  auto reader = [](std::string_view) -> std::optional<std::string> { return "bad page"; };
  // A whitespace-only body is reported as "empty response body", and this takes precedence over
  // the reader's own failure text.
  server.Reply(200, " \n", "application/json");
  auto blank = IamCall(client, rest::GetRequest(server.URL()), reader);
  ASSERT_TRUE(blank.error);
  EXPECT_EQ(blank.error->Text(), "empty response body");
  // When the reader fails, its returned text becomes the error, and the response is still kept on
  // the result.
  server.Reply(200, "{}");
  auto unread = IamCall(client, rest::GetRequest(server.URL()), reader);
  ASSERT_TRUE(unread.error);
  EXPECT_EQ(unread.error->Text(), "bad page");
  EXPECT_TRUE(unread.response);
}

TEST_F(ApiTest, TransportFailureIsNotRetried) {
  std::string url;
  {
    // The server is destroyed when this block ends, so its URL no longer accepts connections.
    TestServer gone;
    url = gone.URL();
  }
  QiaasClient client = NewQiaasClient(ctx);
  auto result = IamCall(client, rest::GetRequest(url + "/x"));
  ASSERT_TRUE(result.error);
  // A send failure returns no response and never attempts a token refresh.
  EXPECT_EQ(result.error->kind, rest::Error::Kind::Send);
  EXPECT_FALSE(result.response);
  EXPECT_EQ(ctx.refreshes, 0);
}

}  // namespace
}  // namespace qi::plugin::api
