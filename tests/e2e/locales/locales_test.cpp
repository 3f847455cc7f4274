// One command of each family in the host's configured language: the built
// executable against the fake service on 127.0.0.1:8080, the locale taken
// from the host's configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"
#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e {
namespace {

// Checks that the executable's user-facing text follows the Locale in the host configuration. For
// each entry of kLanguages a fresh ConfigHome is logged in with that locale and targeted at kCRN;
// every listing of kListings then runs against an empty reply, and its progress line and table
// headings are compared. The same language's messages for a missing argument and for an undefined
// option are checked too. A second test switches tracing on and checks that the CRN trace line
// reads the same in ten locales.
constexpr char kToken[] = "Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::";
// The cloud path is built from cloud-1, the instance named at the end of kCRN.
const std::string kCloud = "/qcloud/v1/cloud-instances/cloud-1";

using plugin::commands::testing::Table;

// One listing command: its arguments, the path it requests and the reply it gets.
struct Listing {
  std::vector<std::string> args;
  std::string target;
  std::string body;  // an empty list
};

// The listing of each family, answered with an empty list.
const std::vector<Listing> kListings = {
    {{"instances"}, kCloud + "/qvm-instances", R"({"qvmInstances": []})"},
    {{"images"}, kCloud + "/images", R"({"images": []})"},
    {{"networks"}, kCloud + "/networks", R"({"networks": []})"},
    {{"volumes"}, kCloud + "/volumes", R"({"volumes": []})"},
    {{"keys"}, "/qcloud/v1/tenants/acc-1/sshkeys", R"({"sshKeys": []})"},
};

// The texts one locale must produce.
struct Language {
  std::string locale;
  // What each listing of kListings prints: its progress line and headings.
  std::vector<std::string> listed;
  std::string missing_instance;  // "instance" without its argument
  std::string undefined_option;  // "instances --bogus"
};

// Appends the newline that ends each progress line.
std::string Line(std::string text) { return text + "\n"; }

// Word order around account and user differs per language, and an empty Table prints only its
// headings, such as Path for instances and Address for the other families.
const std::vector<Language> kLanguages = {
    {"de_DE",
     {Line("Instanzen unter Konto Demo Account werden als Benutzer dev@example.com aufgelistet...") +
          Table({"ID", "Name", "Pfad"}, {}),
      Line("Images unter Konto Demo Account als Benutzer dev@example.com werden aufgelistet...") +
          Table({"ID", "Name", "Adresse"}, {}),
      Line("Netze werden unter Konto Demo Account als Benutzer dev@example.com aufgelistet...") +
          Table({"ID", "Name", "Adresse"}, {}),
      Line("Datenträger unter Konto Demo Account werden als Benutzer dev@example.com aufgelistet...") +
          Table({"ID", "Name", "Adresse"}, {}),
      Line("Schlüssel unter Konto Demo Account als Benutzer dev@example.com werden aufgelistet...") +
          Table({"Name", "Schlüssel"}, {})},
     "FEHLGESCHLAGEN\nInstanz-ID ist erforderlich\n\n",
     "Option angegeben, aber nicht definiert: --bogus"},
    {"ja_JA",
     {Line("アカウント Demo Account のインスタンスをユーザー dev@example.com としてリストしています...") +
          Table({"ID", "名前", "パス"}, {}),
      Line("ユーザー dev@example.com としてアカウント Demo Account のイメージをリストしています...") +
          Table({"ID", "名前", "アドレス"}, {}),
      Line("アカウント Demo Account のネットワークをユーザー dev@example.com としてリストしています...") +
          Table({"ID", "名前", "アドレス"}, {}),
      Line("アカウント Demo Account のボリュームをユーザー dev@example.com としてリストしています...") +
          Table({"ID", "名前", "アドレス"}, {}),
      Line("ユーザー dev@example.com としてアカウント Demo Account の鍵をリストしています...") +
          Table({"名前", "鍵"}, {})},
     "失敗\nインスタンス ID が必要です\n\n",
     "オプションが指定されましたが、定義されていません: --bogus"},
    {"zh_Hant",
     {Line("正在以使用者 dev@example.com 身分列出帳戶 Demo Account 下的實例...") + Table({"ID", "名稱", "路徑"}, {}),
      Line("正在以使用者 dev@example.com 身分列出帳戶 Demo Account 下的映像...") + Table({"ID", "名稱", "位址"}, {}),
      Line("正在以使用者 dev@example.com 身分列出帳戶 Demo Account 下的網路...") + Table({"ID", "名稱", "位址"}, {}),
      Line("正在以使用者 dev@example.com 身分列出帳戶 Demo Account 下的磁區...") + Table({"ID", "名稱", "位址"}, {}),
      Line("正在以使用者 dev@example.com 身分列出帳戶 Demo Account 下的金鑰...") + Table({"名稱", "金鑰"}, {})},
     "失敗\n需要實例 ID\n\n",
     "提供了選項但未定義：--bogus"},
};

TEST(Locales, EachFamilySpeaksTheConfiguredLanguage) {
  FakeService service{8080};
  ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
  // Replies are registered once before the loop and serve every language, since the runs only
  // read.
  for (const auto& listing : kListings) service.On("GET", listing.target, 200, listing.body);
  for (const auto& language : kLanguages) {
    SCOPED_TRACE(language.locale);
    // A new home per language keeps one locale's configuration from reaching the next.
    ConfigHome home;
    // The second argument adds a Locale entry, as a key-value fragment, to the configuration
    // written at login.
    home.LogIn(kToken, R"("Locale": ")" + language.locale + "\"");
    home.Target(kCRN);
    const Env env = home.Environment({{"QCLOUD_LOCAL", "1"}});
    // The index pairs each command with its expected text in language.listed.
    for (size_t i = 0; i < kListings.size(); ++i) {
      auto r = RunProcess(QI_EXECUTABLE, kListings[i].args, env);
      EXPECT_EQ(r.exit_code, 0) << kListings[i].args[0] << r.err;
      EXPECT_EQ(r.out, language.listed[i]) << kListings[i].args[0];
    }
    // "instance" without an ID fails with exit code 1, and the translated error goes to standard
    // output.
    auto missing = RunProcess(QI_EXECUTABLE, {"instance"}, env);
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.out, language.missing_instance);
    auto bogus = RunProcess(QI_EXECUTABLE, {"instances", "--bogus"}, env);
    EXPECT_EQ(bogus.exit_code, 1);
    // The undefined-option message goes to standard error; only containment is checked, since
    // other text surrounds it.
    EXPECT_NE(bogus.err.find(language.undefined_option), std::string::npos) << bogus.err;
  }
}

// The trace's lines of the plug-in's own, such as the one naming the
// targeted CRN, read the same in every language, also in those whose
// catalogue holds a translation of them.
TEST(Locales, TraceLinesAreTheSameInEveryLanguage) {
  FakeService service{8080};
  ASSERT_TRUE(service.Start()) << loopback::PortTaken(8080);
  service.On("GET", kListings[0].target, 200, kListings[0].body);
  // This covers en_US and locales beyond kLanguages, so it checks more languages than the first
  // test.
  for (std::string locale : {"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JA", "ko_KR", "pt_BR", "zh_Hans",
                             "zh_Hant"}) {
    SCOPED_TRACE(locale);
    ConfigHome home;
    home.LogIn(kToken, R"("Locale": ")" + locale + "\"");
    home.Target(kCRN);
    // VIDIZODE_TRACE set to true makes the run write its trace to standard error.
    const Env env = home.Environment({{"QCLOUD_LOCAL", "1"}, {"VIDIZODE_TRACE", "true"}});
    auto r = RunProcess(QI_EXECUTABLE, kListings[0].args, env);
    EXPECT_EQ(r.exit_code, 0);
    // The trace must open with the untranslated "Instance CRN:" line, whatever the locale.
    EXPECT_TRUE(r.err.starts_with(std::string("Instance CRN:") + kCRN + "\n")) << r.err;
  }
}

}  // namespace
}  // namespace qi::tests::e2e
