// A command run of the built executable: the context from the host's files,
// the application with its help, and the checks every command passes first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/common/file_helpers/lock_holder.h"
#include "sdk/common/processes/processes.h"
#include "tests/e2e/process.h"

namespace qi::tests::e2e {
namespace {

constexpr char kCRN[] = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:inst-1::";

std::string HostConfig(const std::string& members) {
  return R"({"APIEndpoint": "https://api.kvocloud.example", "SDKVersion": "0.3.0")" + (members.empty() ? "" : ", " + members) +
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
  const std::string other_account = R"({"ServiceCRN": "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-2:i::"})";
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
  Store(R"({"ServiceCRN": "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-2:i::"})");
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

// How another process keeps a configuration file from a run.
enum class Hold {
  kSharedLock,
  kExclusiveLock,
  kLease,  // a write lease it never lets go of
  kFifo,   // the file is a FIFO whose writer writes nothing
};

// A configuration file that another process keeps locked or leased, or a
// FIFO whose writer writes nothing, is waited for a bounded time, with one
// line on standard error that names the file and the holder, the file's path
// shown as text: the metadata answer then goes on with the default language,
// a command fails with its configuration error, and a save into the plug-in's
// store (rewritten in place: it has another name) fails and leaves it as it
// was. The host's file, read twice in a run, is waited for once. The cases
// run at once, each waiting out the whole bound.
TEST(LockedConfiguration, IsWaitedForABoundedTime) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool store;  // the plug-in's store is held, else the host's file
    Hold hold;
    std::string folder;  // of the configuration home in its temporary directory
    int exit_code;
    std::string out;  // "" for none; "metadata" for the whole metadata answer
    std::string err;  // @ stands for the file's path as shown, HOLDER for the holder
  };
  const std::string target = "crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:inst-2::";
  const std::string locked = "waiting for @, locked by HOLDER, for at most 5 s\n";
  const std::string host_locked = "configuration error: read @: locked by HOLDER; gave up after 5 s\n";
  const std::vector<Case> cases = {
      {"metadata, host file locked", {"SendMetadata"}, false, Hold::kExclusiveLock, "", 0, "metadata", locked},
      {"command, host file locked", {"instances"}, false, Hold::kExclusiveLock, "", 2, "", locked + host_locked},
      {"command, store locked", {"instances"}, true, Hold::kExclusiveLock, "", 2, "",
       locked + "read @: locked by HOLDER; gave up after 5 s\n"},
      {"target, store read by another process", {"service-target", target}, true, Hold::kSharedLock, "", 1,
       "Targeting service " + target + "...\nFAILED\nError setting ServiceCRN\n\n", locked},
      {"command, host file leased", {"instances"}, false, Hold::kLease, "", 2, "",
       "waiting for @, leased by HOLDER, for at most 5 s\n"
       "configuration error: read @: leased by HOLDER; gave up after 5 s\n"},
      {"command, host file a FIFO", {"instances"}, false, Hold::kFifo, "", 2, "",
       "waiting for @ to be written, for at most 5 s\n"
       "configuration error: read @: nothing was written into it for 5 s\n"},
      {"command, host file locked under a path with ESC and BEL", {"instances"}, false, Hold::kExclusiveLock,
       "home\x1b[2J\a", 2, "", locked + host_locked},
  };
  // The longest a run may take: the bound once, and a busy machine's start.
  const auto at_most = std::chrono::milliseconds(7500);
  struct Outcome {
    std::unique_ptr<ConfigHome> home;
    std::string file, holder, stored, host_before, host, skipped;
    std::unique_ptr<sdk::common::file_helpers::LockHolder> holding;
    int writer = -1;  // the FIFO's
    ProcessResult result;
    std::chrono::steady_clock::duration took{};
  };
  // The homes and holders are made one after the other, before any run: a
  // file this process has open while a run or a holder is started in another
  // thread would stay open in it, and no write lease is granted on a file
  // another process has open.
  std::vector<Outcome> outcomes(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Outcome& o = outcomes[i];
    o.home = std::make_unique<ConfigHome>(c.folder);
    const ConfigHome& home = *o.home;
    home.LogIn("Bearer abc");
    home.Target(kCRN);
    std::filesystem::create_hard_link(home.StoreFile(), home.path() + "/store-link.json");
    o.file = c.store ? home.StoreFile() : home.HostFile();
    o.host_before = ReadFile(home.HostFile());
    if (c.hold == Hold::kFifo) {
      std::filesystem::remove(o.file);
      if (::mkfifo(o.file.c_str(), 0600) == 0) o.writer = ::open(o.file.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(o.writer, 0) << "no FIFO";
      continue;
    }
    if (c.hold == Hold::kLease) {
      // The kernel ends a lease whose break its holder does not answer
      // after lease-break-time: it must outlast the run.
      std::ifstream break_time("/proc/sys/fs/lease-break-time");
      int seconds = 0;
      if (!(break_time >> seconds) || seconds < 15) {
        o.skipped = "the kernel's lease-break-time is under 15 s";
        continue;
      }
      o.holding = std::make_unique<sdk::common::file_helpers::LockHolder>(
          o.file, sdk::common::file_helpers::LockHolder::Lease{F_WRLCK}, std::chrono::seconds(30));
      if (!o.holding->held()) {
        o.skipped = std::string("no lease can be taken here (F_SETLEASE: ") + std::strerror(o.holding->error()) + ")";
        continue;
      }
    } else {
      o.holding = std::make_unique<sdk::common::file_helpers::LockHolder>(
          o.file, c.hold == Hold::kSharedLock ? LOCK_SH : LOCK_EX, std::chrono::seconds(30));
      ASSERT_TRUE(o.holding->held()) << c.name << ": the holder did not get the lock";
    }
    o.holder = sdk::common::processes::Describe(o.holding->pid());
  }
  std::vector<std::thread> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    if (!outcomes[i].skipped.empty()) continue;
    runs.emplace_back([&, i] {
      Outcome& o = outcomes[i];
      const auto start = std::chrono::steady_clock::now();
      o.result = RunProcess(QI_EXECUTABLE, cases[i].args, o.home->Environment());
      o.took = std::chrono::steady_clock::now() - start;
    });
  }
  for (auto& run : runs) run.join();
  for (Outcome& o : outcomes) {
    if (o.holding) o.holding->Release();  // before the files are read here: a lease keeps these reads out
    if (o.writer >= 0) ::close(o.writer);
    o.stored = ReadFile(o.home->StoreFile());
    if (o.writer < 0) o.host = ReadFile(o.home->HostFile());
  }
  std::string skipped;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(c.name);
    if (!o.skipped.empty()) {
      skipped += std::string(skipped.empty() ? "" : "; ") + c.name + ": " + o.skipped;
      continue;
    }
    // The path as a one-line message shows it: its control characters as text.
    std::string shown;
    for (char ch : o.file) {
      if (ch == '\x1b' || ch == '\a') {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", ch);
        shown += escape;
      } else {
        shown += ch;
      }
    }
    auto fill = [&](std::string text) {
      for (size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += shown.size()) {
        text.replace(at, 1, shown);
      }
      for (size_t at = 0; (at = text.find("HOLDER", at)) != std::string::npos; at += o.holder.size()) {
        text.replace(at, 6, o.holder);
      }
      return text;
    };
    EXPECT_EQ(o.result.exit_code, c.exit_code);
    EXPECT_EQ(o.result.out, c.out == "metadata" ? ReadFile(QI_E2E_TESTDATA "/metadata.json") : c.out);
    EXPECT_EQ(o.result.err, fill(c.err));
    EXPECT_EQ(o.result.err.find_first_of("\x1b\a"), std::string::npos) << "raw ESC or BEL";
    EXPECT_LT(o.took, at_most);
    EXPECT_EQ(o.stored, std::string(R"({"ServiceCRN": ")") + kCRN + R"("})");
    if (c.hold != Hold::kFifo) {
      EXPECT_EQ(o.host, o.host_before);
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << "not run: " << skipped;
}

}  // namespace
}  // namespace qi::tests::e2e
