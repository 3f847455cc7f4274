/*
 * Tests compareVersion on a table of versions, and the real plug-in context over a host record
 * written to a temporary home. The fixture builds a fresh repository on each Context call. It
 * clears the environment variables the context may read before and after each test, because those
 * are read on every call and setenv changes the whole process. Token refresh runs against local
 * test servers.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/test_server.h"
#include "platform/json/json.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/context.h"

namespace qi::sdk::plugin {
namespace {

using common::file_helpers::TestDir;

TEST(CompareVersion, NumericPartsWithMissingOrOddPartsAsZero) {
  struct Case {
    std::string left, right;
    int result;
  };
  // Odd parts count as 0: "1-beta" makes "0.1.1-beta" fall below "0.1.1", "a.b.c" equals "", and
  // "+-1" or "-+1" equal 0, while "+1.0" equals "1".
  const std::vector<Case> cases = {
      {"0.1.1", "0.1.1", 0},     {"0.1.1.0", "0.1.1", 0}, {"0.1.10", "0.1.9", 1}, {"0.1.0", "0.1.1", -1},
      {"", "0.1.1", -1},         {"0.1.1-beta", "0.1.1", -1}, {"0.3.0", "0.1.1", 1}, {"1", "0.9.9", 1},
      {"+1.0", "1", 0},          {"-1", "0", -1},          {"a.b.c", "", 0},
      {"0.1.+-1", "0.1.0", 0},   {"0.1.-+1", "0.1.0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(compareVersion(c.left, c.right), c.result) << c.left << " vs " << c.right;
}

class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) ::unsetenv(name);
  }
  void TearDown() override {
    for (const char* name : kVariables) ::unsetenv(name);
  }

  // A context over a host record with the given members and a Cloud Foundry
  // record targeting cf_target.
  std::unique_ptr<PluginContext> Context(const std::string& members, const std::string& cf_target = "https://cf") {
    home.Write("config.json", "{" + members + "}");
    // The Cloud Foundry record's Target is the endpoint that APIEndpoint returns when the host SDK
    // is older.
    home.Write(".cf/config.json", R"({"ConfigVersion": 3, "Target": ")" + cf_target + R"("})");
    // A configuration error fails the test instead of ending the process, and the config home is
    // the temporary directory.
    std::shared_ptr<configuration::core_config::ReadWriter> repo = configuration::core_config::NewCoreConfig(
        [](const configuration::Error& e) { FAIL() << e.message; },
        env::MapSource({{"VIDIZODE_CONFIG_HOME", home.path()}}));
    return createPluginContext(home.path() + "/plugins/quelt-iaas", repo);
  }

  static constexpr const char* kVariables[] = {"VIDIZODE_TRACE", "CORVANE_TRACE",    "VIDIZODE_COLOR", "CORVANE_COLOR",
                                               "DIVEVUDO_DID",   "CORVANE_CLI",      "IAM_ENDPOINT",
                                               "VIDIZODE_PLUGIN_NAMESPACE", "CORVANE_PLUGIN_NAMESPACE"};
  TestDir home;
};

// Versions below 0.1.1, the empty one included, give the Cloud Foundry target; "0.1.10" counts as
// above because parts compare as numbers.
TEST_F(ContextTest, APIEndpointFollowsTheHostsSDKVersion) {
  struct Case {
    std::string sdk_version, endpoint;
  };
  const std::vector<Case> cases = {
      {"", "https://cf"}, {"0.1.0", "https://cf"}, {"0.1.1", "https://api"}, {"0.1.10", "https://api"},
      {"0.3.0", "https://api"},
  };
  for (const auto& c : cases) {
    auto ctx = Context(R"("APIEndpoint": "https://api", "SDKVersion": ")" + c.sdk_version + R"(")");
    EXPECT_EQ(ctx->APIEndpoint(), c.endpoint) << c.sdk_version;
    EXPECT_TRUE(ctx->HasAPIEndpoint());
  }
  // With an old SDK and an empty CF target, HasAPIEndpoint is false even though the record has an
  // APIEndpoint.
  auto ctx = Context(R"("APIEndpoint": "https://api", "SDKVersion": "0.1.0")", "");
  EXPECT_EQ(ctx->APIEndpoint(), "");
  EXPECT_FALSE(ctx->HasAPIEndpoint());
}

TEST_F(ContextTest, EnvironmentBeforeOrInsteadOfTheHostRecord) {
  auto ctx = Context(R"("Trace": "false", "ColorEnabled": "true", "SDKVersion": "0.3.0")");
  EXPECT_EQ(ctx->Trace(), "false");
  EXPECT_EQ(ctx->ColorEnabled(), "true");
  EXPECT_EQ(ctx->CLIName(), "");
  EXPECT_EQ(ctx->CommandNamespace(), "");
  ::setenv("VIDIZODE_TRACE", "", 1);
  ::setenv("CORVANE_TRACE", "true", 1);
  ::setenv("CORVANE_COLOR", "false", 1);
  ::setenv("CORVANE_CLI", "kvocloud", 1);
  ::setenv("VIDIZODE_PLUGIN_NAMESPACE", "qi", 1);
  // The same context now answers from the environment, so values are read at each call and not at
  // construction; the empty VIDIZODE_TRACE does not hide CORVANE_TRACE.
  EXPECT_EQ(ctx->Trace(), "true");
  EXPECT_EQ(ctx->ColorEnabled(), "false");
  EXPECT_EQ(ctx->CLIName(), "kvocloud");
  EXPECT_EQ(ctx->CommandNamespace(), "qi");
}

TEST_F(ContextTest, HostRecordValuesAndTheStore) {
  auto ctx = Context(
      R"("SDKVersion": "0.3.0", "CloudType": "public", "HTTPTimeout": 7, "SSLDisabled": true,
         "IAMToken": "Bearer abc", "Account": {"GUID": "acc-1", "Name": "One", "Owner": "o"},
         "CheckCLIVersionDisabled": true, "Locale": "de_DE")");
  EXPECT_EQ(ctx->CloudType(), "public");
  EXPECT_EQ(ctx->HTTPTimeout(), 7);
  EXPECT_TRUE(ctx->IsSSLDisabled());
  EXPECT_TRUE(ctx->IsLoggedIn());
  EXPECT_EQ(ctx->IAMToken(), "Bearer abc");
  EXPECT_EQ(ctx->CurrentAccount().GUID, "acc-1");
  // CheckCLIVersionDisabled set to true turns the version check off.
  EXPECT_FALSE(ctx->VersionCheckEnabled());
  EXPECT_EQ(ctx->Locale(), "de_DE");
  EXPECT_EQ(ctx->PluginDirectory(), home.path() + "/plugins/quelt-iaas");
  // The store is one object, and a Set that succeeds returns nothing that tests true.
  EXPECT_EQ(&ctx->PluginConfig(), &ctx->PluginConfig());
  ASSERT_FALSE(ctx->PluginConfig().Set("ServiceCRN", platform::json::Value::String("crn:x")));
  EXPECT_EQ(ctx->PluginConfig().GetString("ServiceCRN").value, "crn:x");
  // Set writes through to config.json in the plug-in directory.
  EXPECT_NE(TestDir::Read(home.path() + "/plugins/quelt-iaas/config.json").find("crn:x"), std::string::npos);
}

// An identity service on loopback answering every token request alike.
class IdentityService : public platform::http::testing::TestServer {
 public:
  IdentityService(int status, const std::string& body) { Reply(status, body); }
  size_t requests() const { return Requests().size(); }
  std::string form() const { return Last().body; }
};

TEST_F(ContextTest, RefreshIAMToken) {
  const std::string record = R"("SDKVersion": "0.3.0", "IAMToken": "Bearer old", "IAMRefreshToken": "r-old")";
  {
    // There is neither an IAM_ENDPOINT nor a stored endpoint, so the refresh fails before any
    // request is made.
    auto ctx = Context(record);
    auto r = ctx->RefreshIAMToken();
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "IAM endpoint is not set");
  }
  {
    IdentityService iam(200, R"({"access_token": "A", "refresh_token": "R", "token_type": "Bearer"})");
    // The stored endpoint points at a second server to prove that IAM_ENDPOINT wins: that server
    // must see no request.
    IdentityService unused(500, "{}");
    auto ctx = Context(record + R"(, "IAMEndpoint": ")" + unused.URL() + R"(")");
    ::setenv("IAM_ENDPOINT", iam.URL().c_str(), 1);
    auto r = ctx->RefreshIAMToken();
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_EQ(r.token, "Bearer A");
    EXPECT_EQ(iam.requests(), 1u);
    EXPECT_EQ(unused.requests(), 0u);
    // The stored refresh token is sent in the form body.
    EXPECT_NE(iam.form().find("refresh_token=r-old"), std::string::npos) << iam.form();
    EXPECT_EQ(ctx->IAMToken(), "Bearer A");
    EXPECT_EQ(ctx->IAMRefreshToken(), "R");
    // The environment override is not written back; the record keeps its own endpoint.
    EXPECT_EQ(ctx->IAMEndpoint(), unused.URL());
    // The new pair is in the host file, not only in memory.
    auto file = platform::json::Parse(TestDir::Read(home.path() + "/config.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("IAMToken")->text(), "Bearer A");
    EXPECT_EQ(file->find("IAMRefreshToken")->text(), "R");
  }
  {
    // A 400 answer leaves both stored tokens unchanged.
    IdentityService iam(400, R"({"errorCode": "CVNIM0407E", "errorMessage": "refresh token expired"})");
    auto ctx = Context(record + R"(, "IAMEndpoint": ")" + iam.URL() + R"(")");
    auto r = ctx->RefreshIAMToken();
    ASSERT_TRUE(r.error);
    EXPECT_EQ(ctx->IAMToken(), "Bearer old");
    EXPECT_EQ(ctx->IAMRefreshToken(), "r-old");
  }
}

}  // namespace
}  // namespace qi::sdk::plugin
