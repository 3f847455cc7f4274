// A command run of the built executable: the context from the host's files,
// the application with its help, and the checks every command passes first.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/common/file_helpers/lock_holder.h"
#include "sdk/common/processes/processes.h"
#include "tests/e2e/process.h"

namespace qi::tests::e2e {
namespace {

constexpr char kCRN[] = "crn:v1:bluemix:public:quelt-iaas:xq-west-2:a/acc-1:inst-1::";

std::string HostConfig(const std::string& members) {
  return R"({"APIEndpoint": "https://cloud.kvo.com", "SDKVersion": "0.3.0")" + (members.empty() ? "" : ", " + members) +
         "}";
}

constexpr char kLoggedIn[] =
    R"("IAMToken": "Bearer abc", "Account": {"GUID": "acc-1", "Name": "One", "Owner": "o"}, "CloudType": "public")";

class CommandRun : public ::testing::Test {
 protected:
  void Host(const std::string& members) { home.Host(HostConfig(members)); }
  void Store(const std::string& json) { home.Store(json); }

  ProcessResult Run(const std::vector<std::string>& args, Env extra = {}) {
    Env env = {{"HTTPS_PROXY", proxy.URL()}, {"HTTP_PROXY", proxy.URL()}};
    env.insert(env.end(), extra.begin(), extra.end());
    return RunProcess(QI_EXECUTABLE, args, home.Environment(env));
  }

  ConfigHome home;
  Listener proxy;
};

TEST_F(CommandRun, BrokenHostConfigurationEndsWithStatus2) {
  // A directory where the host record's file should be cannot be read.
  std::filesystem::create_directories(home.path() + "/config.json");
  auto r = Run({"instances"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("configuration error: ")) << r.err;
  EXPECT_EQ(r.err.back(), '\n');
  EXPECT_EQ(proxy.Connections(), 0);
}

TEST_F(CommandRun, UndecodableHostFileIsNoConfigurationError) {
  WriteFile(home.path() + "/config.json", "{not json");
  auto r = Run({"instances"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "FAILED\nNot logged in. Use ' login' to log in.\n\n");
  EXPECT_EQ(ReadFile(home.path() + "/config.json"), "{not json");
}

TEST_F(CommandRun, ChecksBeforeEveryCommand) {
  const std::string target_message =
      "A service target has not been set. Please specify your service target.\nUse 'kvocloud qi service-list' for a "
      "list of all services in the targeted region, and use 'kvocloud qi service-target' to target a specific "
      "service.";
  const std::string mismatch =
      "The account associated with the targeted instance doesn't match the account you are logged into. Please log "
      "into a different account or target a different service.";
  struct Case {
    std::string name, host, store, command, message;
    Env env;
  };
  const std::string other_account = R"({"ServiceCRN": "crn:v1:bluemix:public:quelt-iaas:mad04:a/acc-2:i::"})";
  const std::vector<Case> cases = {
      {"no host file", "", "", "instances", "Not logged in. Use 'kvocloud login' to log in.", {{"DIVEVUDO_DID", "kvocloud"}}},
      {"no account", R"("IAMToken": "Bearer abc", "CloudType": "public")", "", "service-list",
       "Not logged in. Use 'kvocloud login' to log in.", {{"CORVANE_CLI", "kvocloud"}}},
      {"not public", R"("IAMToken": "Bearer abc", "Account": {"GUID": "acc-1"}, "CloudType": "Public")", "",
       "service-target", "The operation is only supported in Kvo public cloud.", {}},
      {"no target", kLoggedIn, "", "volumes", target_message, {}},
      {"target not a text", kLoggedIn, R"({"ServiceCRN": {}})", "volumes", target_message, {}},
      {"target no CRN", kLoggedIn, R"({"ServiceCRN": "abc"})", "instance", "Unable to parse CRN.", {}},
      {"target of another account", kLoggedIn, other_account, "instance-delete", mismatch, {}},
      {"another customer", kLoggedIn, other_account, "images", mismatch, {{"CUST_ACCT_ID", "acc-3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(home.path() + "/config.json");
    std::filesystem::remove_all(home.path() + "/plugins");
    if (!c.host.empty()) Host(c.host);
    if (!c.store.empty()) Store(c.store);
    auto r = Run({c.command, "some-id"}, c.env);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "FAILED\n" + c.message + "\n\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(proxy.Connections(), 0);
  }
}

TEST_F(CommandRun, ServiceCommandsSkipTheTargetCheck) {
  Host(kLoggedIn);
  for (const std::string command : {"service-list", "service-target"}) {
    // Nothing listens on port 1: the listing's requests fail at once.
    auto r = Run({command}, {{"HTTPS_PROXY", "http://127.0.0.1:1"}});
    EXPECT_EQ(r.out.find("A service target has not been set"), std::string::npos) << r.out;
  }
  Store(R"({"ServiceCRN": "crn:v1:bluemix:public:quelt-iaas:mad04:a/acc-2:i::"})");
  // Nothing listens on port 1: the request the command goes on to send fails
  // at once instead of waiting on the counting proxy.
  auto r = Run({"instances"}, {{"CUST_ACCT_ID", "acc-2"}, {"HTTPS_PROXY", "http://127.0.0.1:1"}});
  EXPECT_EQ(r.out.find("FAILED\nThe account associated"), std::string::npos) << r.out;
}

TEST_F(CommandRun, TraceSettingFromTheEnvironmentFirst) {
  const std::string line = "Failing with error: Not logged in. Use ' login' to log in.\n";
  const std::string file = home.path() + "/trace.log";
  struct Case {
    std::string name, host_trace;
    Env env;
    std::string err, file;
  };
  const std::vector<Case> cases = {
      {"second variable wins over the host", "false", {{"VIDIZODE_TRACE", ""}, {"CORVANE_TRACE", "true"}}, line, ""},
      {"first variable turns it off", "true", {{"VIDIZODE_TRACE", "FALSE"}, {"CORVANE_TRACE", "true"}}, "", ""},
      {"host setting names a file", file, {}, "", line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    WriteFile(home.path() + "/config.json", R"({"Trace": ")" + c.host_trace + R"("})");
    auto r = Run({"instances"}, c.env);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "FAILED\nNot logged in. Use ' login' to log in.\n\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(std::filesystem::exists(file) ? ReadFile(file) : "", c.file);
  }
}

TEST_F(CommandRun, CommandHelpNamesTheHostCommand) {
  struct Case {
    Env env;
    std::string usage_line;
  };
  const std::vector<Case> cases = {
      {{{"DIVEVUDO_DID", "kvocloud"}}, "\nkvocloud qi instances [--long] [--json]\n"},
      {{}, "\n qi instances [--long] [--json]\n"},
  };
  for (const auto& c : cases) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"instances", "--help"}, {"help", "instances"}}) {
      auto r = Run(args, c.env);
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_TRUE(r.out.starts_with("NAME:\ninstances - ")) << r.out;
      EXPECT_NE(r.out.find(c.usage_line), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("${COMMAND_NAME}"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("--long"), std::string::npos) << r.out;
    }
  }
  EXPECT_EQ(proxy.Connections(), 0);
}

TEST_F(CommandRun, FrameworkErrorsGoToStandardError) {
  Host(kLoggedIn);
  Store(std::string(R"({"ServiceCRN": ")") + kCRN + R"("})");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"instances", "--bogus"}, "FAILED\noption provided but not defined: --bogus\n\n"},
      {{"instances", "x", "--long=maybe"}, "FAILED\ninvalid boolean value \"maybe\" for option --long\n\n"},
      {{"ins"}, "FAILED\n'ins' is not a registered command. See 'vidizode quelt-iaas help'\n\n"},
      {{"no-such-command"}, "FAILED\n'no-such-command' is not a registered command. See 'vidizode quelt-iaas help'\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(proxy.Connections(), 0);
}

TEST_F(CommandRun, ApplicationHelpListsEveryCommand) {
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"help"}, {"--help"}}) {
    auto r = Run(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("vidizode quelt-iaas"), std::string::npos) << r.out;
    // The owner commands the metadata hides are commands of the application.
    EXPECT_NE(r.out.find("host-owner"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("region-owner"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("${COMMAND_NAME}"), std::string::npos);
  }
  auto r = Run({"--version"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "vidizode quelt-iaas version 0.2.8\n");
}

// The HTTP library and the libraries it needs are loaded by the first
// request only: runs that send none start without them. The dynamic loader
// names every library it maps in its debug output.
TEST_F(CommandRun, HttpLibraryIsLoadedOnlyToSendARequest) {
  Host(kLoggedIn);
  Store(std::string(R"({"ServiceCRN": ")") + kCRN + R"("})");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    bool loads;
  };
  const std::vector<Case> cases = {
      {{"SendMetadata"}, 0, false},
      {{"help"}, 0, false},
      {{"instances", "--help"}, 0, false},
      {{"instances", "--bogus"}, 1, false},
      {{"instance"}, 1, false},  // no id: fails before any request
      // Nothing listens on port 1: the request fails at once.
      {{"instances"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TempDir debug;
    auto r = Run(c.args, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", debug.path() + "/ld"},
                          {"HTTPS_PROXY", "http://127.0.0.1:1"}});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    std::string loader;
    for (const auto& entry : std::filesystem::directory_iterator(debug.path())) loader += ReadFile(entry.path());
    EXPECT_NE(loader.find("file=libc.so.6"), std::string::npos);
    EXPECT_EQ(loader.find("file=libcurl.so.4") != std::string::npos, c.loads) << loader;
  }
}

// A configuration file another process keeps locked is waited for a bounded
// time, with a line on standard error that names the file and its holder:
// the metadata answer then goes on with the default language, a command
// fails with its configuration error, and a save into the plug-in's store
// (rewritten in place: it has another name) fails and leaves it as it was.
// The cases run at once, each waiting out the whole bound.
TEST(LockedConfiguration, IsWaitedForABoundedTime) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool store;     // the plug-in's store is locked, else the host's file
    int operation;  // the holder's lock
    int exit_code;
    std::string out;  // "" for none; "metadata" for the whole metadata answer
    std::string err;  // after the waiting line; @ stands for the file, HOLDER for the holder
  };
  const std::string target = "crn:v1:bluemix:public:quelt-iaas:xq-west-2:a/acc-1:inst-2::";
  const std::vector<Case> cases = {
      {"metadata, host file locked", {"SendMetadata"}, false, LOCK_EX, 0, "metadata", ""},
      {"command, host file locked", {"instances"}, false, LOCK_EX, 2, "",
       "configuration error: read @: locked by HOLDER; gave up after 5 s\n"},
      {"command, store locked", {"instances"}, true, LOCK_EX, 2, "", "read @: locked by HOLDER; gave up after 5 s\n"},
      {"target, store read by another process", {"service-target", target}, true, LOCK_SH, 1,
       "Targeting service " + target + "...\nFAILED\nError setting ServiceCRN\n\n", ""},
  };
  struct Outcome {
    std::string file, holder, stored;
    ProcessResult result;
  };
  std::vector<Outcome> outcomes(cases.size());
  std::vector<std::thread> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    runs.emplace_back([&, i] {
      const Case& c = cases[i];
      ConfigHome home;
      home.LogIn("Bearer abc");
      home.Target(kCRN);
      std::filesystem::create_hard_link(home.StoreFile(), home.path() + "/store-link.json");
      Outcome& o = outcomes[i];
      o.file = c.store ? home.StoreFile() : home.HostFile();
      sdk::common::file_helpers::LockHolder holder(o.file, c.operation, std::chrono::seconds(30));
      if (!holder.held()) return;
      o.holder = sdk::common::processes::Describe(holder.pid());
      o.result = RunProcess(QI_EXECUTABLE, c.args, home.Environment());
      o.stored = ReadFile(home.StoreFile());
    });
  }
  for (auto& run : runs) run.join();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(o.holder.empty()) << "the holder did not get the lock";
    auto fill = [&](std::string text) {
      for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, o.file);
      for (size_t at; (at = text.find("HOLDER")) != std::string::npos;) text.replace(at, 6, o.holder);
      return text;
    };
    EXPECT_EQ(o.result.exit_code, c.exit_code);
    EXPECT_EQ(o.result.out, c.out == "metadata" ? ReadFile(QI_E2E_TESTDATA "/metadata.json") : c.out);
    EXPECT_EQ(o.result.err, fill("waiting for @, locked by HOLDER, for at most 5 s\n" + c.err));
    EXPECT_EQ(o.stored, std::string(R"({"ServiceCRN": ")") + kCRN + R"("})");
  }
}

}  // namespace
}  // namespace qi::tests::e2e
