/*
 * Runs the repository on a temporary directory, with the environment given as a map so only
 * VIDIZODE_CONFIG_HOME decides where the two files live. Repo builds one repository per test and
 * collects every error its handler receives, while host_file and cf_file read back the raw JSON.
 * The tests cover when each file is first loaded, how login and targeting combine both records,
 * which settings and resets reach which file, how failures are reported, and that a second
 * repository reads back what the first saved.
 */
#include "sdk/configuration/core_config/repository.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base64/base64.h"
#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration::core_config {
namespace {

using common::file_helpers::TestDir;
namespace fs = std::filesystem;

// A three-part bearer token whose middle part is the claims in URL-safe base64, with placeholder
// outer parts, so the repository can read email and sub_type claims from it.
std::string Token(const std::string& claims) {
  return "Bearer h." + platform::base64::EncodeRawURL(claims) + ".s";
}

// home, errors and rw are declared in this order, so errors exists before rw's handler can append
// to it and outlives rw; the handler captures this, so a Repo has to stay where it was built.
struct Repo {
  // HOME points at a directory the repository must not touch, which the first test checks stays
  // absent.
  explicit Repo(const TestDir& dir)
      : home(dir / "cfg"),
        rw(NewCoreConfig([this](const Error& e) { errors.push_back(e.message); },
                         env::MapSource({{"VIDIZODE_CONFIG_HOME", dir / "cfg"}, {"HOME", dir / "ignored"}}))) {}
  std::string host_file() const { return TestDir::Read(home + "/config.json"); }
  std::string cf_file() const { return TestDir::Read(home + "/.cf/config.json"); }
  std::string home;
  std::vector<std::string> errors;
  std::unique_ptr<ReadWriter> rw;
};

// Construction touches no file; Locale brings only the host file into being and HasTargetedCF then
// the Cloud Foundry one.
TEST(Repository, FindsBothFilesAndReadsNothingUntilAsked) {
  TestDir dir;
  Repo r(dir);
  EXPECT_FALSE(fs::exists(r.home));
  EXPECT_EQ(r.rw->Locale(), "");
  EXPECT_TRUE(fs::exists(r.home + "/config.json"));
  EXPECT_FALSE(fs::exists(r.home + "/.cf/config.json"));
  EXPECT_FALSE(r.rw->HasTargetedCF());
  EXPECT_TRUE(fs::exists(r.home + "/.cf/config.json"));
  EXPECT_FALSE(fs::exists(dir / "ignored"));
  EXPECT_TRUE(r.errors.empty());
}

TEST(Repository, LoginStateFallsBackToTheCloudFoundryRecord) {
  // Each row: IAM token, UAA token, then the expected IsLoggedIn, IsLoggedInWithServiceID and
  // UserEmail. The second and third IAM tokens yield no email, so the UAA email shows through; the
  // fifth has a lowercase sub_type and no email.
  struct Case {
    std::string iam;
    std::string uaa;
    bool logged_in;
    bool service_id;
    const char* email;
  } cases[] = {
      {"", Token(R"({"email":"cf@x"})"), true, false, "cf@x"},
      {"Bearer a.b", Token(R"({"email":"cf@x"})"), true, false, "cf@x"},
      {"Bearer h.Zg==.s", Token(R"({"email":"cf@x"})"), true, false, "cf@x"},
      {Token(R"({"email":"iam@x","sub_type":"ServiceId"})"), "", true, true, "iam@x"},
      {Token(R"({"sub_type":"serviceid"})"), "", true, false, ""},
      {"", "", false, false, ""},
  };
  for (const auto& tc : cases) {
    TestDir dir;
    Repo r(dir);
    r.rw->SetIAMToken(tc.iam);
    r.rw->CFConfig().SetUAAToken(tc.uaa);
    EXPECT_EQ(r.rw->IsLoggedIn(), tc.logged_in) << tc.iam;
    EXPECT_EQ(r.rw->IsLoggedInWithServiceID(), tc.service_id) << tc.iam;
    EXPECT_EQ(r.rw->UserEmail(), tc.email) << tc.iam;
  }
}

// The Tarn flag alone targets nothing; an endpoint and version in the view make a Tarn target, and
// clearing the flag makes the same target public.
TEST(Repository, TargetedCloudFoundryKinds) {
  TestDir dir;
  Repo r(dir);
  r.rw->SetTarnTargeted(true);
  EXPECT_FALSE(r.rw->HasTargetedCF());
  EXPECT_FALSE(r.rw->HasTargetedTarn());
  EXPECT_FALSE(r.rw->HasTargetedPublicCF());
  r.rw->CFConfig().SetAPIEndpoint("https://api.cf");
  r.rw->CFConfig().SetAPIVersion("2");
  EXPECT_TRUE(r.rw->HasTargetedCF());
  EXPECT_TRUE(r.rw->HasTargetedTarn());
  EXPECT_FALSE(r.rw->HasTargetedPublicCF());
  r.rw->SetTarnTargeted(false);
  EXPECT_TRUE(r.rw->HasTargetedPublicCF());
}

TEST(Repository, SettingsAndSessionChangeBothFiles) {
  TestDir dir;
  Repo r(dir);
  r.rw->SetLocale("fr_FR");
  r.rw->SetTrace("true");
  r.rw->SetColorEnabled("false");
  r.rw->SetSSLDisabled(true);
  // Both files are matched as text, which also pins the JSON layout of one space after each colon.
  for (const std::string& text : {r.host_file(), r.cf_file()}) {
    EXPECT_NE(text.find("\"Locale\": \"fr_FR\""), std::string::npos);
    EXPECT_NE(text.find("\"Trace\": \"true\""), std::string::npos);
    EXPECT_NE(text.find("\"ColorEnabled\": \"false\""), std::string::npos);
    EXPECT_NE(text.find("\"SSLDisabled\": true"), std::string::npos);
  }

  // With all four tokens and an endpoint set, ClearSession has to empty the tokens of both records
  // yet keep the endpoint.
  r.rw->SetIAMTokens("Bearer i", "ir");
  r.rw->CFConfig().SetUAATokens("bearer u", "ur");
  r.rw->SetAPIEndpoint("https://api");
  r.rw->ClearSession();
  EXPECT_FALSE(r.rw->IsLoggedIn());
  EXPECT_EQ(r.rw->IAMRefreshToken(), "");
  EXPECT_EQ(r.rw->CFConfig().UAARefreshToken(), "");
  EXPECT_EQ(r.rw->APIEndpoint(), "https://api");
}

TEST(Repository, UnsetAPIClearsTheTarnSettingsFromEitherSide) {
  // Once via the repository, once via the view: both clear the view's endpoint and the Tarn
  // settings, but only the repository's UnsetAPI empties the host endpoint.
  for (bool through_view : {false, true}) {
    TestDir dir;
    Repo r(dir);
    r.rw->SetTarnTargeted(true);
    r.rw->SetTarnEnvID("env");
    r.rw->SetAPIEndpoint("https://api");
    r.rw->CFConfig().SetAPIEndpoint("https://api.cf");
    if (through_view) {
      r.rw->CFConfig().UnsetAPI();
      EXPECT_EQ(r.rw->APIEndpoint(), "https://api");
    } else {
      r.rw->UnsetAPI();
      EXPECT_EQ(r.rw->APIEndpoint(), "");
    }
    EXPECT_EQ(r.rw->CFConfig().APIEndpoint(), "");
    EXPECT_FALSE(r.rw->HasTargetedTarn());
    EXPECT_EQ(r.rw->TarnEnvID(), "");
    // The reset is saved, not only held in memory: the host file shows both Tarn values rewritten.
    EXPECT_NE(r.host_file().find("\"TarnTargeted\": false"), std::string::npos);
    EXPECT_NE(r.host_file().find("\"TarnEnvID\": \"\""), std::string::npos);
  }
}

TEST(Repository, EveryFailureOfEitherFileReachesTheHandler) {
  TestDir dir;
  // A directory at each file's path makes every read and write of it fail.
  fs::create_directories(dir / "cfg/config.json");
  fs::create_directories(dir / "cfg/.cf/config.json");
  Repo r(dir);
  r.rw->SetLocale("de_DE");
  // One SetLocale gives four errors in this order: the host file is read and written before the
  // Cloud Foundry file is.
  EXPECT_EQ(r.errors, (std::vector<std::string>{
                          "read " + r.home + "/config.json: is a directory",
                          "write " + r.home + "/config.json: is a directory",
                          "read " + r.home + "/.cf/config.json: is a directory",
                          "write " + r.home + "/.cf/config.json: is a directory",
                      }));
  // The value survives in memory although neither file could be saved.
  EXPECT_EQ(r.rw->Locale(), "de_DE");
}

TEST(Repository, ForwardsTheHostRecord) {
  TestDir dir;
  Repo r(dir);
  auto& rw = *r.rw;
  rw.SetAccount({"acc", "Acme", "o"});
  rw.SetRegion({"rid", "xq-south"});
  rw.SetResourceGroup({"g", "n", "s", true, "q"});
  rw.SetCloudType("public");
  rw.SetCloudName("kvo");
  rw.SetConsoleEndpoint("https://console");
  rw.SetIAMEndpoint("https://iam");
  rw.SetHTTPTimeout(45);
  rw.SetCLIInfoEndpoint("https://info");
  rw.SetCheckCLIVersionDisabled(true);
  rw.SetUsageStatsDisabled(true);
  rw.SetUpdateCheckInterval(1);
  rw.SetUpdateRetryCheckInterval(2);
  rw.SetUpdateNotificationInterval(3);
  rw.SetPluginRepo({"Repo", "https://r"});
  rw.SetLoginAt(platform::time::FromUnix(1000));

  // A second repository over the same home, with a handler that drops errors, shows that each
  // setting reached disk.
  auto again = NewCoreConfig([](const Error&) {}, env::MapSource({{"VIDIZODE_CONFIG_HOME", r.home}}));
  EXPECT_EQ(again->CurrentAccount(), (models::Account{"acc", "Acme", "o"}));
  EXPECT_TRUE(again->HasTargetedAccount());
  EXPECT_EQ(again->CurrentRegion(), (models::Region{"rid", "xq-south"}));
  EXPECT_TRUE(again->HasTargetedRegion());
  EXPECT_TRUE(again->HasTargetedResourceGroup());
  EXPECT_EQ(again->CloudType(), "public");
  EXPECT_EQ(again->CloudName(), "kvo");
  EXPECT_EQ(again->ConsoleEndpoint(), "https://console");
  EXPECT_EQ(again->IAMEndpoint(), "https://iam");
  EXPECT_EQ(again->HTTPTimeout(), 45);
  EXPECT_EQ(again->CLIInfoEndpoint(), "https://info");
  EXPECT_TRUE(again->CheckCLIVersionDisabled());
  EXPECT_TRUE(again->UsageStatsDisabled());
  EXPECT_EQ(again->UpdateCheckInterval(), 1);
  EXPECT_EQ(again->UpdateRetryCheckInterval(), 2);
  EXPECT_EQ(again->UpdateNotificationInterval(), 3);
  EXPECT_TRUE(again->PluginRepo("repo").second);
  EXPECT_TRUE(again->LoginAt().Equal(platform::time::FromUnix(1000)));
  EXPECT_EQ(again->SDKVersion(), "0.3.0");
  again->UnsetPluginRepo("REPO");
  EXPECT_TRUE(again->PluginRepos().empty());
}

}  // namespace
}  // namespace qi::sdk::configuration::core_config
