/*
 * Tests CFConfigObject against a real file in a temporary directory: creating a missing file,
 * reading a version-3 file, resetting other versions, leaving undecodable text alone, and what
 * typed and raw (token) writes keep. Each test builds a CF fixture, whose object loads the file
 * only on first access. It then checks the getters and the exact file text after each write.
 */
#include "sdk/configuration/core_config/cf_config.h"

#include <gtest/gtest.h>

#include "platform/base64/base64.h"
#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration::core_config {
namespace {

using common::file_helpers::TestDir;

// Exact text of a newly created file: fields in the order of CFConfigData::Fields, UAAOAuthClient
// "cf" from NewCFConfigData, and one community repository because the file did not exist.
const char kNewRecord[] = R"({
  "ConfigVersion": 3,
  "Target": "",
  "APIVersion": "",
  "AuthorizationEndpoint": "",
  "LoggregatorEndpoint": "",
  "DopplerEndpoint": "",
  "UaaEndpoint": "",
  "RoutingAPIEndpoint": "",
  "LoginAt": "0001-01-01T00:00:00Z",
  "AccessToken": "",
  "RefreshToken": "",
  "UAAOAuthClient": "cf",
  "UAAOAuthClientSecret": "",
  "SSHOAuthClient": "",
  "OrganizationFields": {
    "GUID": "",
    "Name": "",
    "QuotaDefinition": {
      "name": "",
      "memory_limit": 0,
      "instance_memory_limit": 0,
      "total_routes": 0,
      "total_services": 0,
      "non_basic_services_allowed": false,
      "app_instance_limit": 0
    }
  },
  "SpaceFields": {
    "GUID": "",
    "Name": "",
    "AllowSSH": false
  },
  "SSLDisabled": false,
  "AsyncTimeout": 0,
  "Trace": "",
  "ColorEnabled": "",
  "Locale": "",
  "PluginRepos": [
    {
      "Name": "CF-Community",
      "URL": "https://plugins.cloudfoundry.org"
    }
  ],
  "MinCLIVersion": "",
  "MinRecommendedCLIVersion": ""
})";

// A fully filled version-3 file with traps for writes: an extra key "Other" the record does not
// know, a quota "guid", the largest uint64 value as AsyncTimeout, and an empty PluginRepos list.
const char kVersion3[] = R"({
  "ConfigVersion": 3, "Target": "https://api.cf.example.com", "APIVersion": "2.100",
  "AuthorizationEndpoint": "https://login", "LoggregatorEndpoint": "wss://log", "DopplerEndpoint": "wss://doppler",
  "UaaEndpoint": "https://uaa", "RoutingAPIEndpoint": "https://routing", "LoginAt": "2024-01-02T03:04:05Z",
  "AccessToken": "bearer a.b.c", "RefreshToken": "r", "UAAOAuthClient": "cf", "UAAOAuthClientSecret": "",
  "SSHOAuthClient": "ssh-proxy",
  "OrganizationFields": {"GUID": "o", "Name": "org", "QuotaDefinition": {"guid": "qg", "name": "q", "memory_limit": 1024,
      "instance_memory_limit": -1, "total_routes": 10, "total_services": 5, "non_basic_services_allowed": true,
      "app_instance_limit": 7}},
  "SpaceFields": {"GUID": "s", "Name": "dev", "AllowSSH": true},
  "SSLDisabled": true, "AsyncTimeout": 18446744073709551615, "Trace": "t", "ColorEnabled": "c", "Locale": "l",
  "PluginRepos": [], "MinCLIVersion": "6.0", "MinRecommendedCLIVersion": "6.1", "Other": "kept"
})";

struct CF {
  // The handler only collects messages, so a test can assert that none were reported;
  // Undecodable::kKeep governs what happens to text that cannot be decoded (see
  // UndecodableFileIsLeftAlone).
  explicit CF(const TestDir& dir) : path(dir / ".cf/config.json") {
    object = std::make_unique<CFConfigObject>(std::make_unique<DiskPersistor>(path, Undecodable::kKeep),
                                              [this](const Error& e) { errors.push_back(e.message); });
  }
  // Reads the file again on each call, so the text always reflects the last save.
  std::string file() const { return TestDir::Read(path); }
  std::string path;
  std::vector<std::string> errors;
  std::unique_ptr<CFConfigObject> object;
};

TEST(CFConfig, MissingFileIsCreatedWithVersionClientAndCommunityRepository) {
  TestDir dir;
  CF c(dir);
  EXPECT_FALSE(c.object->IsLoggedIn());
  // IsLoggedIn is the first access, so it triggers the load; with no file, the load writes the new
  // record, which is checked together with the file and directory modes.
  EXPECT_EQ(c.file(), kNewRecord);
  EXPECT_EQ(TestDir::Mode(c.path), 0600);
  EXPECT_EQ(TestDir::Mode(dir / ".cf"), 0700);
}

TEST(CFConfig, GettersOfAVersion3File) {
  TestDir dir;
  dir.Write(".cf/config.json", kVersion3);
  CF c(dir);
  auto& o = *c.object;
  EXPECT_EQ(o.APIEndpoint(), "https://api.cf.example.com");
  EXPECT_EQ(o.APIVersion(), "2.100");
  EXPECT_TRUE(o.HasAPIEndpoint());
  EXPECT_EQ(o.AuthenticationEndpoint(), "https://login");
  EXPECT_EQ(o.LoggregatorEndpoint(), "wss://log");
  EXPECT_EQ(o.DopplerEndpoint(), "wss://doppler");
  EXPECT_EQ(o.UAAEndpoint(), "https://uaa");
  EXPECT_EQ(o.RoutingAPIEndpoint(), "https://routing");
  EXPECT_EQ(o.SSHOAuthClient(), "ssh-proxy");
  EXPECT_EQ(o.MinCFCLIVersion(), "6.0");
  EXPECT_EQ(o.MinRecommendedCFCLIVersion(), "6.1");
  EXPECT_EQ(o.UAAToken(), "bearer a.b.c");
  EXPECT_EQ(o.UAARefreshToken(), "r");
  EXPECT_TRUE(o.IsLoggedIn());
  models::OrganizationFields org{"o", "org", {"qg", "q", 1024, -1, 10, 5, true, 7}};
  EXPECT_EQ(o.CurrentOrganization(), org);
  EXPECT_TRUE(o.HasTargetedOrganization());
  EXPECT_EQ(o.CurrentSpace(), (models::SpaceFields{"s", "dev", true}));
  EXPECT_TRUE(o.HasTargetedSpace());
  EXPECT_TRUE(o.IsSSLDisabled());
  EXPECT_EQ(o.Trace(), "t");
  EXPECT_EQ(o.ColorEnabled(), "c");
  EXPECT_EQ(o.Locale(), "l");
  EXPECT_TRUE(o.LoginAt().Equal(platform::time::FromUnix(1704164645)));
  // Reads alone never rewrite the file: it still matches the input byte for byte, "Other"
  // included.
  EXPECT_EQ(c.file(), kVersion3);

  // A typed write keeps the 64-bit time-out and the quota, drops "Other".
  o.SetTrace("false");
  std::string text = c.file();
  // The 64-bit time-out must come back as the same integer text, not rounded through a
  // floating-point value.
  EXPECT_NE(text.find("\"AsyncTimeout\": 18446744073709551615"), std::string::npos);
  EXPECT_NE(text.find("\"guid\": \"qg\""), std::string::npos);
  // An empty list stays [], and no community repository is added, because the file existed.
  EXPECT_NE(text.find("\"PluginRepos\": []"), std::string::npos);
  EXPECT_EQ(text.find("Other"), std::string::npos);
}

// Three inputs that are not taken: version 2, no version key, and JSON null. Each leaves the
// record empty, and the file stays untouched until the first write.
TEST(CFConfig, OtherVersionsAreIgnoredUntilTheNextWrite) {
  for (const char* content : {R"({"ConfigVersion": 2, "Target": "https://old", "APIVersion": "2"})",
                              R"({"Target": "https://old", "APIVersion": "2"})", "null"}) {
    TestDir dir;
    std::string path = dir.Write(".cf/config.json", content);
    CF c(dir);
    EXPECT_EQ(c.object->APIEndpoint(), "") << content;
    EXPECT_FALSE(c.object->HasAPIEndpoint()) << content;
    EXPECT_EQ(TestDir::Read(path), content);
    c.object->SetSSHOAuthClient("ssh");
    std::string text = c.file();
    EXPECT_NE(text.find("\"ConfigVersion\": 3"), std::string::npos) << content;
    // "" rather than "cf": the reset empties every member, including the default that
    // NewCFConfigData sets. Compare the undecodable case, where "cf" survives.
    EXPECT_NE(text.find("\"UAAOAuthClient\": \"\""), std::string::npos) << content;
    EXPECT_NE(text.find("\"SSHOAuthClient\": \"ssh\""), std::string::npos) << content;
    // The emptied list is written as null, and no community repository is added because the file
    // existed.
    EXPECT_NE(text.find("\"PluginRepos\": null"), std::string::npos) << content;
    EXPECT_EQ(text.find("https://old"), std::string::npos) << content;
  }
}

TEST(CFConfig, TokenWriteAfterAResetKeepsVersion3) {
  TestDir dir;
  dir.Write(".cf/config.json", R"({"ConfigVersion": 2, "Target": "https://old"})");
  {
    CF c(dir);
    // SetUAATokens is a raw write, yet the saved map still carries version 3 and drops the old
    // keys, because it is built from the reset record.
    c.object->SetUAATokens("bearer x.y.z", "r2");
    EXPECT_NE(c.file().find("\"ConfigVersion\": 3"), std::string::npos);
  }
  // A second object reads from disk, proving that the tokens were saved and that the old Target
  // did not come back.
  CF again(dir);
  EXPECT_EQ(again.object->UAAToken(), "bearer x.y.z");
  EXPECT_EQ(again.object->UAARefreshToken(), "r2");
  EXPECT_EQ(again.object->APIEndpoint(), "");
}

TEST(CFConfig, TokenWritesKeepUnknownKeysAndTheQuota) {
  TestDir dir;
  dir.Write(".cf/config.json", kVersion3);
  {
    CF c(dir);
    // A raw write changes only the token key, so the unknown key "Other" is still in the file.
    c.object->SetUAAToken("bearer n.e.w");
    EXPECT_NE(c.file().find("\"Other\": \"kept\""), std::string::npos);
    // After a typed write the raw map is the record's own form: the quota
    // keeps its own keys.
    c.object->SetOrganization({"o2", "org2", {"", "q2", 2048, 1, 2, 3, false, 4}});
    // This raw write follows a typed one, so its map starts from the record's own form: "Other" is
    // gone, and the empty quota guid is not written.
    c.object->SetUAARefreshToken("r3");
    std::string text = c.file();
    EXPECT_EQ(text.find("Other"), std::string::npos);
    EXPECT_EQ(text.find("\"guid\""), std::string::npos);
    EXPECT_NE(text.find("\"memory_limit\": 2048"), std::string::npos);
  }
  CF again(dir);
  EXPECT_EQ(again.object->CurrentOrganization().QuotaDefinition.MemoryLimitInMB, 2048);
  EXPECT_EQ(again.object->UAARefreshToken(), "r3");
  EXPECT_EQ(again.object->UAAToken(), "bearer n.e.w");
}

// Text that is not JSON: the record keeps its NewCFConfigData defaults, the file is not rewritten
// by reads, and with kKeep no error reaches the handler.
TEST(CFConfig, UndecodableFileIsLeftAlone) {
  TestDir dir;
  std::string path = dir.Write(".cf/config.json", "{not json");
  CF c(dir);
  EXPECT_EQ(c.object->APIEndpoint(), "");
  EXPECT_EQ(TestDir::Read(path), "{not json");
  EXPECT_TRUE(c.errors.empty());
  // The file existed: no community repository is added.
  c.object->SetTrace("x");
  EXPECT_NE(c.file().find("\"PluginRepos\": null"), std::string::npos);
  // "cf" is still there because decoding failed before any member changed, unlike the reset of
  // other versions.
  EXPECT_NE(c.file().find("\"UAAOAuthClient\": \"cf\""), std::string::npos);
}

// ClearSession and UnsetAPI empty disjoint groups: each one keeps what the other empties.
TEST(CFConfig, SessionAndAPIClearing) {
  TestDir dir;
  dir.Write(".cf/config.json", kVersion3);
  CF c(dir);
  c.object->ClearSession();
  EXPECT_EQ(c.object->UAAToken(), "");
  EXPECT_EQ(c.object->UAARefreshToken(), "");
  EXPECT_EQ(c.object->CurrentOrganization(), models::OrganizationFields{});
  EXPECT_EQ(c.object->CurrentSpace(), models::SpaceFields{});
  EXPECT_TRUE(c.object->LoginAt().IsZero());
  EXPECT_EQ(c.object->APIEndpoint(), "https://api.cf.example.com");
  EXPECT_EQ(c.object->APIVersion(), "2.100");

  c.object->SetUAAToken("t");
  // A space with a GUID but an empty name does not count as targeted.
  c.object->SetSpace({"g", "", false});
  EXPECT_FALSE(c.object->HasTargetedSpace());
  c.object->UnsetAPI();
  for (const auto& v : {c.object->APIEndpoint(), c.object->APIVersion(), c.object->AuthenticationEndpoint(),
                        c.object->UAAEndpoint(), c.object->RoutingAPIEndpoint(), c.object->LoggregatorEndpoint(),
                        c.object->DopplerEndpoint()}) {
    EXPECT_EQ(v, "");
  }
  EXPECT_EQ(c.object->UAAToken(), "t");
  EXPECT_EQ(c.object->SSHOAuthClient(), "ssh-proxy");
  c.object->SetAPIEndpoint("https://api");
  // Setting an endpoint alone after UnsetAPI does not make HasAPIEndpoint true.
  EXPECT_FALSE(c.object->HasAPIEndpoint());
}

TEST(CFConfig, ClaimsOfTheUAAToken) {
  TestDir dir;
  CF c(dir);
  // The user claims come from the middle dot-separated part of the token, here JSON encoded as
  // unpadded URL-safe base64, with the "bearer " prefix left on.
  c.object->SetUAAToken("bearer h." +
                        platform::base64::EncodeRawURL(R"({"user_id":"uid","user_name":"ada","email":"a@x"})") + ".s");
  EXPECT_EQ(c.object->UserGUID(), "uid");
  EXPECT_EQ(c.object->Username(), "ada");
  EXPECT_EQ(c.object->UserEmail(), "a@x");
  // A token without dots yields empty claims rather than an error.
  c.object->SetUAAToken("bearer nodots");
  EXPECT_EQ(c.object->UserGUID(), "");
}

}  // namespace
}  // namespace qi::sdk::configuration::core_config
