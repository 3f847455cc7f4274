/*
 * Tests CVConfigObject against a real file in a temporary directory. Each test writes the host
 * file, or leaves it out, and builds a Host that opens the object on a DiskPersistor that keeps
 * undecodable files. It then checks the getters, the exact file text after writes, and the
 * messages the error handler collected. Two write paths are exercised. Typed setters rewrite the
 * whole record in declared order, stamp SDKVersion and drop unknown keys. Token setters patch the
 * file's own keys and keep the rest. Load, decode and save failures leave the file alone, while
 * the in-memory record still takes the change.
 */
#include "sdk/configuration/core_config/cv_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base64/base64.h"
#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration::core_config {
namespace {

using common::file_helpers::TestDir;
namespace fs = std::filesystem;
namespace ptime = platform::time;

// The exact text of a typed save of a default record: every member in declared order, two-blank
// indent, the zero date-time, a null plugin list and durations as integers. Whole files are
// compared against it, so a member added to Fields() must be added here at the same position.
const char kZeroRecord[] = R"({
  "APIEndpoint": "",
  "ConsoleEndpoint": "",
  "CloudType": "",
  "CloudName": "",
  "Region": "",
  "RegionID": "",
  "IAMEndpoint": "",
  "IAMToken": "",
  "IAMRefreshToken": "",
  "Account": {
    "GUID": "",
    "Name": "",
    "Owner": ""
  },
  "ResourceGroup": {
    "GUID": "",
    "Name": "",
    "State": "",
    "Default": false,
    "QuotaID": ""
  },
  "LoginAt": "0001-01-01T00:00:00Z",
  "TarnTargeted": false,
  "TarnEnvID": "",
  "PluginRepos": null,
  "SSLDisabled": false,
  "Locale": "",
  "Trace": "",
  "ColorEnabled": "",
  "HTTPTimeout": 0,
  "CLIInfoEndpoint": "",
  "CheckCLIVersionDisabled": false,
  "UsageStatsDisabled": false,
  "SDKVersion": "",
  "UpdateCheckInterval": 0,
  "UpdateRetryCheckInterval": 0,
  "UpdateNotificationInterval": 0
})";

// Every member is set to a non-default value, plus an "Unknown" key the record does not declare.
// The two repositories differ only in letter case, to exercise case folding. The durations are
// nanosecond counts, and LoginAt carries a half second and a +02:00 offset to check that it
// round-trips.
const char kFullRecord[] = R"({
  "APIEndpoint": "https://cloud.example.com",
  "ConsoleEndpoint": "https://console.example.com",
  "CloudType": "public",
  "CloudName": "kvo",
  "Region": "xq-south",
  "RegionID": "r-1",
  "IAMEndpoint": "https://iam.example.com",
  "IAMToken": "Bearer a.b.c",
  "IAMRefreshToken": "refresh",
  "Account": {"GUID": "acc", "Name": "Acme", "Owner": "ada"},
  "ResourceGroup": {"GUID": "rg", "Name": "default", "State": "ACTIVE", "Default": true, "QuotaID": "q"},
  "LoginAt": "2024-05-06T07:08:09.5+02:00",
  "TarnTargeted": true,
  "TarnEnvID": "env",
  "PluginRepos": [{"Name": "Community", "URL": "https://a"}, {"Name": "community", "URL": "https://b"}],
  "SSLDisabled": true,
  "Locale": "fr_FR",
  "Trace": "true",
  "ColorEnabled": "false",
  "HTTPTimeout": 30,
  "CLIInfoEndpoint": "https://info",
  "CheckCLIVersionDisabled": true,
  "UsageStatsDisabled": true,
  "SDKVersion": "0.1.0",
  "UpdateCheckInterval": 86400000000000,
  "UpdateRetryCheckInterval": 3600000000000,
  "UpdateNotificationInterval": 60000000000,
  "Unknown": {"kept": [1, 2.50]}
})";

// Builds a three-part bearer token whose middle part is the claims JSON in unpadded URL-safe
// base64; only that part varies between cases.
std::string Token(const std::string& claims) {
  return "Bearer eyJhbGciOiJub25lIn0." + platform::base64::EncodeRawURL(claims) + ".sig";
}

// The handler lambda captures this, so a Host must stay where it was constructed; errors keeps
// each message in order so tests can compare the exact sequence.
struct Host {
  explicit Host(const TestDir& dir, const std::string& rel = "home/config.json") : path(dir / rel) {
    object = std::make_unique<CVConfigObject>(std::make_unique<DiskPersistor>(path, Undecodable::kKeep),
                                              [this](const Error& e) { errors.push_back(e.message); });
  }
  // Reads what is on disk now, not the in-memory record.
  std::string file() const { return TestDir::Read(path); }
  std::string path;
  std::vector<std::string> errors;
  std::unique_ptr<CVConfigObject> object;
};

// The first read of a missing file creates it with the zero record, mode 0600 inside a 0700
// directory, and reports nothing to the handler.
TEST(CVConfig, MissingFileIsCreatedWithTheZeroRecord) {
  TestDir dir;
  Host h(dir);
  EXPECT_EQ(h.object->APIEndpoint(), "");
  EXPECT_EQ(h.file(), kZeroRecord);
  EXPECT_EQ(TestDir::Mode(h.path), 0600);
  EXPECT_EQ(TestDir::Mode(dir / "home"), 0700);
  EXPECT_TRUE(h.errors.empty());

  // SetLocale is a typed save, so besides Locale it also stamps SDKVersion: the expected text
  // differs from the zero record in exactly two places.
  h.object->SetLocale("de_DE");
  std::string expected = kZeroRecord;
  // The replaced spans are 12 characters ("Locale" in quotes is 8, plus ": " and the two quotes of
  // the empty value) and, on the next line, 16 for SDKVersion (12 + 2 + 2).
  expected.replace(expected.find("\"Locale\": \"\""), 12, "\"Locale\": \"de_DE\"");
  expected.replace(expected.find("\"SDKVersion\": \"\""), 16, "\"SDKVersion\": \"0.3.0\"");
  EXPECT_EQ(h.file(), expected);
}

TEST(CVConfig, GettersReadEveryMember) {
  TestDir dir;
  dir.Write("home/config.json", kFullRecord);
  Host h(dir);
  auto& c = *h.object;
  EXPECT_EQ(c.APIEndpoint(), "https://cloud.example.com");
  EXPECT_TRUE(c.HasAPIEndpoint());
  EXPECT_EQ(c.ConsoleEndpoint(), "https://console.example.com");
  EXPECT_EQ(c.CloudType(), "public");
  EXPECT_EQ(c.CloudName(), "kvo");
  // Region is built from RegionID first and then the name.
  EXPECT_EQ(c.CurrentRegion(), (models::Region{"r-1", "xq-south"}));
  EXPECT_TRUE(c.HasTargetedRegion());
  EXPECT_EQ(c.IAMEndpoint(), "https://iam.example.com");
  EXPECT_EQ(c.IAMToken(), "Bearer a.b.c");
  EXPECT_EQ(c.IAMRefreshToken(), "refresh");
  EXPECT_TRUE(c.IsLoggedIn());
  EXPECT_EQ(c.CurrentAccount(), (models::Account{"acc", "Acme", "ada"}));
  EXPECT_TRUE(c.HasTargetedAccount());
  EXPECT_EQ(c.CurrentResourceGroup(), (models::ResourceGroup{"rg", "default", "ACTIVE", true, "q"}));
  EXPECT_TRUE(c.HasTargetedResourceGroup());
  // 07:08:09.5 at +02:00 is 05:08:09.5 UTC on that day, which is Unix 1714972089 plus 500000000
  // ns; the offset of 7200 seconds is kept alongside.
  EXPECT_TRUE(c.LoginAt().Equal(ptime::FromUnix(1714972089, 500000000)));
  EXPECT_EQ(c.LoginAt().offset_seconds, 7200);
  EXPECT_TRUE(c.HasTargetedTarn());
  EXPECT_EQ(c.TarnEnvID(), "env");
  EXPECT_EQ(c.PluginRepos().size(), 2u);
  EXPECT_TRUE(c.IsSSLDisabled());
  EXPECT_EQ(c.Locale(), "fr_FR");
  EXPECT_EQ(c.Trace(), "true");
  EXPECT_EQ(c.ColorEnabled(), "false");
  EXPECT_EQ(c.HTTPTimeout(), 30);
  EXPECT_EQ(c.CLIInfoEndpoint(), "https://info");
  EXPECT_TRUE(c.CheckCLIVersionDisabled());
  EXPECT_TRUE(c.UsageStatsDisabled());
  EXPECT_EQ(c.SDKVersion(), "0.1.0");
  // The stored 86400000000000 ns is 24 × 3600 seconds.
  EXPECT_EQ(c.UpdateCheckInterval(), 24 * 3600 * ptime::kSecond);
  EXPECT_EQ(c.UpdateRetryCheckInterval(), 3600 * ptime::kSecond);
  EXPECT_EQ(c.UpdateNotificationInterval(), 60 * ptime::kSecond);
  // Reading never rewrites a decodable file.
  EXPECT_EQ(h.file(), kFullRecord);

  // A typed write keeps every member in the record's own form, the
  // date-time included, and drops what the record does not know.
  c.SetCloudName("kvo2");
  // After a typed write, LoginAt keeps its original offset and fraction, and the duration stays an
  // integer count.
  std::string text = h.file();
  EXPECT_NE(text.find("\"LoginAt\": \"2024-05-06T07:08:09.5+02:00\""), std::string::npos);
  EXPECT_NE(text.find("\"UpdateCheckInterval\": 86400000000000"), std::string::npos);
  EXPECT_EQ(text.find("Unknown"), std::string::npos);
}

// "apiendpoint" and "ACCOUNT"/"guid" match their members by case-insensitive name, but
// "APIEndpoint " with a trailing blank is a different name and is skipped. A later typed write
// puts the declared spelling back.
TEST(CVConfig, KeysDifferingInLetterCaseAreRead) {
  TestDir dir;
  dir.Write("home/config.json", R"({"apiendpoint": "https://x", "ACCOUNT": {"guid": "g"}, "APIEndpoint ": "no"})");
  Host h(dir);
  EXPECT_EQ(h.object->APIEndpoint(), "https://x");
  EXPECT_EQ(h.object->CurrentAccount().GUID, "g");
  h.object->SetTrace("false");
  EXPECT_NE(h.file().find("\"APIEndpoint\": \"https://x\""), std::string::npos);
  EXPECT_EQ(h.file().find("apiendpoint"), std::string::npos);
}

// A token write rewrites only the file's own keys. The case variant "iamtoken" collapses into the
// single IAMToken key, and here the keys come out in byte order. 9007199254740993 is 2^53 + 1,
// which a double cannot hold, so its exact digits show the number was kept as text.
TEST(CVConfig, TokenWritesKeepUnknownKeysUntilATypedWrite) {
  TestDir dir;
  dir.Write("home/config.json", R"({"Region": "zr-ka", "zz": 9007199254740993, "IAMToken": "old", "iamtoken": "older"})");
  Host h(dir);
  h.object->SetIAMToken("new");
  EXPECT_EQ(h.file(), R"({
  "IAMToken": "new",
  "Region": "zr-ka",
  "zz": 9007199254740993
})");
  // A typed save writes the record, so the unknown "zz" disappears.
  h.object->SetSSLDisabled(true);
  EXPECT_EQ(h.file().find("\"zz\""), std::string::npos);
  // The file now holds the full record, so this token patch keeps SSLDisabled as well as the
  // earlier token.
  h.object->SetIAMRefreshToken("r");
  std::string text = h.file();
  EXPECT_EQ(text.find("\"zz\""), std::string::npos);
  EXPECT_NE(text.find("\"SSLDisabled\": true"), std::string::npos);
  EXPECT_NE(text.find("\"IAMRefreshToken\": \"r\""), std::string::npos);
  EXPECT_NE(text.find("\"IAMToken\": \"new\""), std::string::npos);

  // The next run reads what the token writes left.
  Host again(dir);
  EXPECT_EQ(again.object->IAMToken(), "new");
  EXPECT_EQ(again.object->IAMRefreshToken(), "r");
  EXPECT_EQ(again.object->CurrentRegion().Name, "zr-ka");
  EXPECT_TRUE(again.object->IsSSLDisabled());
}

// Replacing both tokens leaves the login members and the undeclared "Unknown" key in place,
// because it goes through the token path and not a typed save.
TEST(CVConfig, TokenPairIsOneSaveThatKeepsTheLogin) {
  TestDir dir;
  dir.Write("home/config.json", kFullRecord);
  Host h(dir);
  h.object->SetIAMTokens("Bearer new", "new-refresh");
  Host again(dir);
  EXPECT_EQ(again.object->IAMToken(), "Bearer new");
  EXPECT_EQ(again.object->IAMRefreshToken(), "new-refresh");
  EXPECT_EQ(again.object->CurrentAccount().GUID, "acc");
  EXPECT_EQ(again.object->CurrentRegion().Name, "xq-south");
  EXPECT_EQ(again.object->APIEndpoint(), "https://cloud.example.com");
  EXPECT_NE(again.file().find("\"Unknown\""), std::string::npos);
}

// Once the load has created the file, a token patch runs over the whole zero record, but does not
// stamp SDKVersion.
TEST(CVConfig, TokenWriteAfterCreatingTheFileWritesTheWholeRecord) {
  TestDir dir;
  Host h(dir);
  h.object->SetIAMToken("t");
  std::string text = h.file();
  EXPECT_NE(text.find("\"IAMToken\": \"t\""), std::string::npos);
  EXPECT_NE(text.find("\"LoginAt\": \"0001-01-01T00:00:00Z\""), std::string::npos);
  EXPECT_NE(text.find("\"Account\": {"), std::string::npos);
  EXPECT_EQ(text.find("\"SDKVersion\": \"0.3.0\""), std::string::npos);  // raw writes do not stamp
}

// A file that cannot be read whole is never rewritten by a load. A member of
// the wrong type keeps its value while every other member is still read, so
// one wrong setting does not log the user out; a date-time that cannot be
// read ends the reading at its key.
TEST(CVConfig, UndecodableFilesAreLeftAsTheUserLeftThem) {
  struct Case {
    const char* content;
    const char* endpoint;
    bool token_write_keeps_content;
  } cases[] = {
      {"not json", "", false},
      {"", "", false},
      {"[1, 2]", "", false},
      {R"({"APIEndpoint": "x"} trailing)", "", false},
      {R"({"HTTPTimeout": "30", "APIEndpoint": "https://x"})", "https://x", true},
      {R"({"APIEndpoint": "https://x", "HTTPTimeout": 1.5})", "https://x", true},
      // Numbers beyond the 64-bit and the double range are of the wrong kind too.
      {R"({"HTTPTimeout": 99999999999999999999, "APIEndpoint": "https://x"})", "https://x", true},
      {R"({"HTTPTimeout": 1e400, "UpdateCheckInterval": -1e400, "APIEndpoint": "https://x"})", "https://x", true},
      {R"({"APIEndpoint": "https://x", "LoginAt": "yesterday"})", "https://x", true},
      {R"({"LoginAt": 5, "APIEndpoint": "https://x"})", "", true},
      {R"({"Account": "acc", "APIEndpoint": "https://x"})", "https://x", true},
      {R"({"PluginRepos": [1], "APIEndpoint": "https://x"})", "https://x", true},
  };
  // Text that is not one JSON object (garbage, empty, an array, trailing bytes) loads nothing. A
  // wrong-kind member is skipped, while the members around it are still read.
  for (const auto& tc : cases) {
    TestDir dir;
    std::string path = dir.Write("home/config.json", tc.content);
    Host h(dir);
    // For {"LoginAt": 5, ...} the unreadable date-time ends the reading before APIEndpoint, so the
    // endpoint stays empty. With "yesterday" after APIEndpoint, the endpoint is read first.
    EXPECT_EQ(h.object->APIEndpoint(), tc.endpoint) << tc.content;
    // HTTPTimeout is wrong in most cases (string, fraction, out of range) and absent in the rest,
    // so it stays 0 every time.
    EXPECT_EQ(h.object->HTTPTimeout(), 0) << tc.content;
    EXPECT_EQ(TestDir::Read(path), tc.content) << tc.content;
    // Decode failures are not reported to the handler; only read and write failures are.
    EXPECT_TRUE(h.errors.empty()) << tc.content;

    h.object->SetIAMToken("t");
    std::string text = h.file();
    EXPECT_NE(text.find("\"IAMToken\": \"t\""), std::string::npos) << tc.content;
    // When the file was a JSON object, the token patch keeps its content. When it was not, the
    // whole in-memory record is written instead, which is why LoginAt appears.
    EXPECT_EQ(text.find("https://x") != std::string::npos, tc.token_write_keeps_content) << tc.content;
    if (!tc.token_write_keeps_content) {
      EXPECT_NE(text.find("\"LoginAt\""), std::string::npos) << tc.content;
    }
  }
  // Nested records and lists are read member by member too.
  TestDir dir;
  // GUID 7 and Name 1 are of the wrong kind, yet the sibling Name and URL are still read, and the
  // bad repository still counts as one entry.
  dir.Write("home/config.json", R"({"HTTPTimeout": "30", "IAMToken": "bearer t",
      "Account": {"GUID": 7, "Name": "acc"}, "PluginRepos": [{"Name": 1, "URL": "u"}], "SSLDisabled": true})");
  Host h(dir);
  EXPECT_TRUE(h.object->IsLoggedIn());
  EXPECT_EQ(h.object->CurrentAccount().Name, "acc");
  EXPECT_EQ(h.object->CurrentAccount().GUID, "");
  EXPECT_EQ(h.object->PluginRepos().size(), 1u);
  EXPECT_TRUE(h.object->IsSSLDisabled());
}

// "null" loads as an empty record, is not rewritten by the load, and a token patch over it yields
// an object holding only IAMToken.
TEST(CVConfig, JSONNullIsAnEmptyRecordThatIsNotRewritten) {
  TestDir dir;
  std::string path = dir.Write("home/config.json", "null");
  Host h(dir);
  EXPECT_FALSE(h.object->IsLoggedIn());
  EXPECT_EQ(TestDir::Read(path), "null");
  h.object->SetIAMToken("t");
  EXPECT_EQ(h.file(), "{\n  \"IAMToken\": \"t\"\n}");
}

TEST(CVConfig, PluginRepositories) {
  TestDir dir;
  dir.Write("home/config.json", kFullRecord);
  Host h(dir);
  auto [repo, found] = h.object->PluginRepo("COMMUNITY");
  EXPECT_TRUE(found);
  EXPECT_EQ(repo.URL, "https://a");
  EXPECT_FALSE(h.object->PluginRepo("other").second);

  // Only one match is removed, the first, leaving the lower-case entry.
  h.object->UnsetPluginRepo("COMMUNITY");
  ASSERT_EQ(h.object->PluginRepos().size(), 1u);
  EXPECT_EQ(h.object->PluginRepos()[0].Name, "community");

  h.object->SetPluginRepo({"community", "https://c"});
  ASSERT_EQ(h.object->PluginRepos().size(), 2u);
  EXPECT_EQ(h.object->PluginRepo("Community").first.URL, "https://b");

  // Removing a name that is not there is still a typed write.
  dir.Write("other/config.json", R"({"X": 1, "SDKVersion": ""})");
  // Removing an absent name still saves the record: the unknown X is dropped, SDKVersion is
  // stamped, and the never-set plugin list is written as null.
  Host o(dir, "other/config.json");
  o.object->UnsetPluginRepo("none");
  EXPECT_EQ(o.file().find("\"X\""), std::string::npos);
  EXPECT_NE(o.file().find("\"SDKVersion\": \"0.3.0\""), std::string::npos);
  EXPECT_NE(o.file().find("\"PluginRepos\": null"), std::string::npos);
}

// ClearSession empties only the session members; the endpoint and region survive, and LoginAt is
// written as the zero date-time.
TEST(CVConfig, ClearSessionAndUnsetAPIClearTheirOwnMembers) {
  TestDir dir;
  dir.Write("home/config.json", kFullRecord);
  Host h(dir);
  h.object->ClearSession();
  EXPECT_EQ(h.object->IAMToken(), "");
  EXPECT_EQ(h.object->IAMRefreshToken(), "");
  EXPECT_EQ(h.object->CurrentAccount(), models::Account{});
  EXPECT_EQ(h.object->CurrentResourceGroup(), models::ResourceGroup{});
  EXPECT_TRUE(h.object->LoginAt().IsZero());
  EXPECT_EQ(h.object->APIEndpoint(), "https://cloud.example.com");
  EXPECT_EQ(h.object->CurrentRegion(), (models::Region{"r-1", "xq-south"}));
  EXPECT_NE(h.file().find("\"LoginAt\": \"0001-01-01T00:00:00Z\""), std::string::npos);

  TestDir dir2;
  dir2.Write("home/config.json", kFullRecord);
  Host u(dir2);
  u.object->UnsetAPI();
  EXPECT_EQ(u.object->APIEndpoint(), "");
  EXPECT_EQ(u.object->CurrentRegion(), models::Region{});
  EXPECT_EQ(u.object->ConsoleEndpoint(), "");
  EXPECT_EQ(u.object->IAMEndpoint(), "");
  EXPECT_EQ(u.object->CloudName(), "");
  EXPECT_EQ(u.object->CloudType(), "");
  EXPECT_EQ(u.object->IAMToken(), "Bearer a.b.c");
  EXPECT_EQ(u.object->CurrentAccount().GUID, "acc");
  EXPECT_FALSE(u.object->LoginAt().IsZero());
  // CVConfigObject::UnsetAPI leaves the Tarn members set; CoreConfig clears those on its own.
  EXPECT_TRUE(u.object->HasTargetedTarn());
}

TEST(CVConfig, ClaimsComeFromTheStoredToken) {
  struct Case {
    std::string token;
    const char* email;
    const char* display;
    const char* iam_id;
    const char* upz;
  } cases[] = {
      {Token(R"({"email":"a@x","sub":"s","iam_id":"ux7q2m4","account":{"upz":"u1"}})"), "a@x", "a@x", "ux7q2m4", "u1"},
      {Token(R"({"sub":"svc"})"), "", "svc", "", ""},
      {"Bearer only.two", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& tc : cases) {
    TestDir dir;
    Host h(dir);
    h.object->SetIAMToken(tc.token);
    EXPECT_EQ(h.object->UserEmail(), tc.email) << tc.token;
    EXPECT_EQ(h.object->UserDisplayText(), tc.display) << tc.token;
    EXPECT_EQ(h.object->IAMID(), tc.iam_id) << tc.token;
    EXPECT_EQ(h.object->UpzAccountID(), tc.upz) << tc.token;
  }
}

// A resource group with only a GUID, or a region with only an ID, does not count as targeted, but
// the ID is still stored.
TEST(CVConfig, SmallRecordRules) {
  TestDir dir;
  Host h(dir);
  h.object->SetResourceGroup({"guid", "", "", false, ""});
  EXPECT_FALSE(h.object->HasTargetedResourceGroup());
  h.object->SetRegion({"id-only", ""});
  EXPECT_FALSE(h.object->HasTargetedRegion());
  EXPECT_EQ(h.object->CurrentRegion().DRUXID, "id-only");
  h.object->SetLoginAt(*ptime::FromCivil({2030, 1, 2, 3, 4, 5, 120000000}, -5 * 3600));
  // 120000000 ns is written as ".12", with trailing zeros trimmed, and the offset of -5 × 3600 as
  // -05:00.
  EXPECT_NE(h.file().find("\"LoginAt\": \"2030-01-02T03:04:05.12-05:00\""), std::string::npos);
}

TEST(CVConfig, FailuresGoToTheHandlerAndChangesStayInMemory) {
  TestDir dir;
  // A directory at the file's path makes every read and write fail.
  fs::create_directories(dir / "home/config.json");
  Host h(dir);
  std::string read_error = "read " + h.path + ": is a directory";
  std::string write_error = "write " + h.path + ": is a directory";

  EXPECT_EQ(h.object->APIEndpoint(), "");
  EXPECT_EQ(h.object->Locale(), "");
  // Two getters produce one read error: the failed load is reported once, not on every access.
  ASSERT_EQ(h.errors, std::vector<std::string>{read_error});

  h.object->SetLocale("ja_JP");
  h.object->SetIAMToken("t");
  // Each save, typed or token, reports its own write error, yet both changes are visible through
  // the getters.
  EXPECT_EQ(h.errors, (std::vector<std::string>{read_error, write_error, write_error}));
  EXPECT_EQ(h.object->Locale(), "ja_JP");
  EXPECT_EQ(h.object->IAMToken(), "t");
  EXPECT_TRUE(fs::is_directory(h.path));
}

// Year 10000 cannot be formatted, so the save fails with one error and the file keeps the zero
// record written when it was created.
TEST(CVConfig, DateTimeOutsideTheWritableRangeIsASaveFailure) {
  TestDir dir;
  Host h(dir);
  h.object->SetLoginAt(*ptime::FromCivil({10000, 1, 1, 0, 0, 0, 0}));
  ASSERT_EQ(h.errors.size(), 1u);
  EXPECT_NE(h.errors[0].find("year outside of range"), std::string::npos);
  EXPECT_EQ(h.file(), kZeroRecord);
}

}  // namespace
}  // namespace qi::sdk::configuration::core_config
