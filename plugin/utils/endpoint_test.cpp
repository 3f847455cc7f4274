/*
 * Tests the endpoint and authorisation helpers against a fake plug-in context whose config lives
 * in a temporary directory. The cases cover host names per region and API endpoint, the failures
 * when no target is usable, local mode, token stripping, and the order and refusals of the header
 * writer. They also cover the time-out the HTTP client sets and real requests to a local test
 * server. Each test starts and ends with QCLOUD_LOCAL unset, so local mode cannot leak from one
 * test into another.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/json.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/test_operation.h"
#include "platform/http/test_server.h"
#include "plugin/utils/utils.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/plugin/context_fake.h"

namespace qi::plugin::utils {
namespace {

using sdk::plugin::FakePluginContext;

// A well-formed CRN with region "xq-west-2", which gives broker "xq-west" and instance ID
// "inst-9".
constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:inst-9::";

class EndpointTest : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("QCLOUD_LOCAL"); }
  void TearDown() override { ::unsetenv("QCLOUD_LOCAL"); }

  // Stores the CRN under "ServiceCRN", which getCRN reads, and requires the store to report no
  // error.
  void Target(const std::string& crn) {
    ASSERT_FALSE(ctx.PluginConfig().Set("ServiceCRN", platform::json::Value::String(crn)));
  }

  // dir is declared before ctx, so the directory exists when the context is built from its path
  // and is removed only after the context is gone.
  sdk::common::file_helpers::TestDir dir;
  FakePluginContext ctx{dir.path()};
};

TEST_F(EndpointTest, BrokerNameAndEndpointFromTheTargetedRegion) {
  struct Case {
    std::string region, api, broker, endpoint;
  };
  const std::string prod(kProductionDomain), test(kTestDomain);
  // "xq-west12" keeps its digits because its "-" is not directly before them. "xq-west-2-" has no
  // trailing digits and stays whole. The empty region still passes the host-label check and gives
  // "." plus the production domain.
  const std::vector<Case> cases = {
      {"xq-west-2", "https://api.kvocloud.example", "xq-west", "xq-west." + prod},
      {"xq-west", "https://api.kvocloud.example", "xq-west", "xq-west." + prod},
      {"xq-west12", "https://api.kvocloud.example", "xq-west12", "xq-west12." + prod},
      {"vel04", "https://api.kvocloud.example", "vel", "vel." + prod},
      {"xq-west-2-", "https://api.kvocloud.example", "xq-west-2-", "xq-west-2-." + prod},
      {"", "https://api.kvocloud.example", "", "." + prod},
      {"vel04", "https://api-testbed.kvocloud.example", "vel", "vel." + test},
      {"vel04", "https://api.kvocloud.example/v1/stage", "vel", "vel." + test},
      {"vel04", "https://api.kvocloud.example/Test/STAGE", "vel", "vel." + prod},
      // A region that cannot stand in a host name gives no host at all.
      {"evil.example.com/x?", "https://api.kvocloud.example", "evil.example.com/x?", ""},
      {"a.b-1", "https://api.kvocloud.example", "a.b", ""},
  };
  // Each case retargets the same context, overwriting the stored CRN.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region + " " + c.api);
    Target("crn:v1:kvocloud:public:quelt-iaas:" + c.region + ":a/acc-1:inst-9::");
    ctx.api_endpoint = c.api;
    auto broker = getBrokerName(ctx);
    EXPECT_FALSE(broker.error);
    EXPECT_EQ(broker.value, c.broker);
    EXPECT_EQ(GetEndpoint(ctx), c.endpoint);
  }
}

TEST_F(EndpointTest, NoUsableTarget) {
  struct Case {
    std::optional<platform::json::Value> stored;
    std::string crn_error;
  };
  // The first case erases the key. The others store text that the CRN parser rejects, and each
  // message is the one getCRN or the parser gives.
  const std::vector<Case> cases = {
      {std::nullopt, "Unable to get CRN - it is empty"},
      {platform::json::Value::String(""), "Unable to get CRN - it is empty"},
      {platform::json::Value::String("abc"), "malformed CRN"},
      {platform::json::Value::String("crn:v1:kvocloud:public:q:r:1234:i::"), "malformed scope in CRN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crn_error);
    if (c.stored) {
      ASSERT_FALSE(ctx.PluginConfig().Set("ServiceCRN", *c.stored));
    } else {
      ASSERT_FALSE(ctx.PluginConfig().Erase("ServiceCRN"));
    }
    auto crn = getCRN(ctx);
    ASSERT_TRUE(crn.error);
    EXPECT_EQ(crn.error->message, c.crn_error);
    // Even on error the returned CRN is the empty one, and every field after the version is blank.
    EXPECT_EQ(crn.value.String(), "crn:v1::::::::");
    // Each derived helper reports its own fixed message or an empty string, never the cause from
    // getCRN.
    EXPECT_EQ(GetRegionZone(ctx).error->message, "Cannot get region from CRN");
    EXPECT_EQ(getBrokerName(ctx).error->message, "CRN is not valid");
    EXPECT_EQ(GetEndpoint(ctx), "");
    EXPECT_EQ(GetInstanceID(ctx), "");
  }
  // The store's own error when the value is not a text.
  ASSERT_FALSE(ctx.PluginConfig().Set("ServiceCRN", platform::json::Value::MakeObject()));
  auto crn = getCRN(ctx);
  ASSERT_TRUE(crn.error);
  EXPECT_NE(crn.error->message.find("invalid type"), std::string::npos) << crn.error->message;
}

// "0" still enables local mode, because only an empty value counts as unset. With the empty value
// and no CRN stored in this fresh fixture, the endpoint is empty and the schemes fall back to the
// client's defaults.
TEST_F(EndpointTest, LocalModeNeedsNoTarget) {
  ::setenv("QCLOUD_LOCAL", "0", 1);
  EXPECT_EQ(GetEndpoint(ctx), "127.0.0.1:8080");
  EXPECT_EQ(APISchemes(), std::vector<std::string>{"http"});
  ::setenv("QCLOUD_LOCAL", "", 1);
  EXPECT_EQ(GetEndpoint(ctx), "");
  EXPECT_EQ(APISchemes(), std::vector<std::string>{"https"});
}

TEST_F(EndpointTest, InstanceIDAndRegion) {
  Target(kCRN);
  EXPECT_EQ(GetInstanceID(ctx), "inst-9");
  EXPECT_EQ(GetRegionZone(ctx).value, "xq-west-2");
}

TEST_F(EndpointTest, TokenWithoutItsBearerPrefix) {
  // Only an exact leading "Bearer " is removed, and only once. The lower-case form and "Bearer"
  // without a space are kept, and a doubled prefix loses just the first copy.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Bearer abc", "abc"}, {"abc", "abc"},          {"Bearer", "Bearer"},
      {"bearer abc", "bearer abc"}, {"Bearer Bearer x", "Bearer x"}, {"", ""},
  };
  for (const auto& [stored, token] : cases) {
    ctx.iam_token = stored;
    EXPECT_EQ(GetToken(ctx), token) << stored;
  }
}

// The headers the authorisation writer sets, in order, or its error.
struct Written {
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> error;
};

// The setter always succeeds, so only the writer's own checks can stop it.
Written Write(FakePluginContext& ctx) {
  Written w;
  auto err = WriteBearerTokenAndCRN(ctx, [&](std::string_view name, std::string value) -> std::optional<Error> {
    w.headers.emplace_back(std::string(name), std::move(value));
    return std::nullopt;
  });
  if (err) w.error = err->message;
  return w;
}

TEST_F(EndpointTest, AuthorisationHeaders) {
  Target(kCRN);
  ctx.iam_token = "Bearer tok";
  Written w = Write(ctx);
  EXPECT_FALSE(w.error);
  EXPECT_EQ(w.headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer tok"}, {"CRN", kCRN}}));

  // Read when the request is written: a new target is sent at once.
  Target("crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-2::");
  // GetToken keeps a bare "Bearer" whole, so the header ends up with a second prefix.
  ctx.iam_token = "Bearer";
  w = Write(ctx);
  ASSERT_EQ(w.headers.size(), 2u);
  EXPECT_EQ(w.headers[0].second, "Bearer Bearer");
  EXPECT_EQ(w.headers[1].second, "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-2::");
}

TEST_F(EndpointTest, AuthorisationWriterRefusesUnsafeValues) {
  struct Case {
    std::string name, crn, token;
    size_t headers_set;
    std::string error_part;
  };
  // headers_set counts the headers set before the failure. Authorization is set before the CRN is
  // read, so only a bad token leaves none. No case may set the CRN header.
  const std::vector<Case> cases = {
      {"no target", "", "Bearer t", 1, "Unable to get CRN - it is empty"},
      {"region is no host label", "crn:v1:kvocloud:public:q:evil.example.com#:a/acc-1:i::", "Bearer t", 1,
       "is not a valid host name"},
      {"line break in the CRN", "crn:v1:kvocloud:public:q:r:a/acc-1:i\r\nX-Evil 1::", "Bearer t", 1, "control characters"},
      {"line break in the token", kCRN, "Bearer t\r\nX-Evil: 1", 0, "access token is not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.crn.empty()) {
      ASSERT_FALSE(ctx.PluginConfig().Erase("ServiceCRN"));
    } else {
      Target(c.crn);
    }
    ctx.iam_token = c.token;
    Written w = Write(ctx);
    ASSERT_TRUE(w.error);
    EXPECT_NE(w.error->find(c.error_part), std::string::npos) << *w.error;
    EXPECT_EQ(w.headers.size(), c.headers_set);
    for (const auto& h : w.headers) EXPECT_NE(h.first, "CRN");
  }
}

TEST_F(EndpointTest, SetterErrorStopsTheWriter) {
  Target(kCRN);
  int calls = 0;
  // The setter fails on its first call, so the writer stops after trying Authorization and never
  // reaches the CRN.
  auto err = WriteBearerTokenAndCRN(ctx, [&](std::string_view, std::string) -> std::optional<Error> {
    ++calls;
    return Error{"setter failed"};
  });
  ASSERT_TRUE(err);
  EXPECT_EQ(err->message, "setter failed");
  EXPECT_EQ(calls, 1);
}

TEST_F(EndpointTest, HTTPClientTimeOut) {
  // One hundred years of 366 days, in seconds. The expected values require 0 to become 60,
  // negatives to pass through, and the largest magnitudes to be clamped to this bound.
  constexpr int64_t kCentury = int64_t{100} * 366 * 24 * 3600;
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {0, 60}, {5, 5}, {-3, -3}, {INT64_MAX, kCentury}, {INT64_MIN, -kCentury}};
  for (const auto& [setting, seconds] : cases) {
    ctx.http_timeout = setting;
    EXPECT_TRUE(NewHTTPClient(ctx) != nullptr);
    EXPECT_EQ(platform::runtime::DefaultRequestTimeout, std::chrono::seconds(seconds));
  }
}

TEST_F(EndpointTest, AuthorisedRequestsOnTheWire) {
  // A local HTTP server that answers with status 200 and "{}" and keeps the requests it receives.
  platform::http::testing::TestServer server;
  server.Reply(200, "{}");
  ctx.iam_token = "Bearer secret-token";
  auto [transport, err] = platform::runtime::NewRestTransport(server.Host(), "/", {"http"},
                                                              NewHTTPClient(ctx));
  ASSERT_FALSE(err);
  platform::runtime::testing::BareOperation ping("ping", "GET", "/ping");
  auto& op = ping.description;
  // The writer is attached before any target is stored, because it reads the CRN only when each
  // request is submitted.
  op.AuthInfo = BearerTokenAndCRN(ctx);

  Target(kCRN);
  EXPECT_FALSE(transport->Submit(op).error);
  // A crafted region or a missing target stops the request before it leaves.
  Target("crn:v1:kvocloud:public:q:evil.example.com:a/acc-1:i::");
  auto crafted = transport->Submit(op);
  ASSERT_TRUE(crafted.error);
  EXPECT_NE(crafted.error->Text().find("evil.example.com"), std::string::npos) << crafted.error->Text();
  ASSERT_FALSE(ctx.PluginConfig().Erase("ServiceCRN"));
  auto none = transport->Submit(op);
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->Text(), "Unable to get CRN - it is empty");

  // Only the first submission reached the server, carrying the bearer token and the CRN exactly as
  // stored.
  std::vector<std::pair<std::string, std::string>> seen;  // Authorization, CRN of each request
  for (const auto& r : server.Requests()) seen.emplace_back(r.Header("Authorization"), r.Header("CRN"));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"Bearer secret-token", kCRN}}));
}

}  // namespace
}  // namespace qi::plugin::utils
