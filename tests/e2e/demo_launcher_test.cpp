// The fake service running a command, as the demo starts it: the command is
// the process its starter started (every signal reaches it once, from whoever
// sent it, and its end is what the starter sees), and the service's process
// ends with it however either ends, a stop before the command runs included.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/test_server.h"
#include "tests/e2e/children.h"
#include "tests/e2e/process.h"

namespace qi::tests::e2e {
namespace {

namespace fs = std::filesystem;

// How the service's process of a fake service ended that ended before its
// command ran: killed with it, or by itself, finding it gone before it could
// ask to be.
bool EndedWithoutItsCommand(int status) {
  return KilledBy(status, SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// The process id a command wrote into file with a line feed after it; -1
// when it did not within the bound.
pid_t WrittenPid(const std::string& file) {
  std::string text;
  if (!WaitFor([&] { return (text = ReadFile(file)).ends_with("\n"); })) return -1;
  return std::stoi(text);
}

// Whether a fake service answers on port.
bool Answers(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(kBound);
  client.set_read_timeout(kBound);
  return static_cast<bool>(client.Get("/"));
}

std::vector<std::string> FakeService(const std::vector<std::string>& options, const std::vector<std::string>& command) {
  std::vector<std::string> args = {QI_FAKE_SERVICE, "--servers", "0"};
  args.insert(args.end(), options.begin(), options.end());
  if (!command.empty()) args.push_back("--");
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

TEST(FakeServiceCommand, EndsAsItsCommandEndsAndTheServiceWithIt) {
  struct Case {
    std::string name;
    int signal;  // sent to the fake service once its command runs; 0: none, the command exits 3
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}, Case{"SIGHUP", SIGHUP},
                        Case{"SIGKILL", SIGKILL}, Case{"exit 3", 0}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;  // removed once every process the test started has ended
    Children children;
    const std::string started = dir.path() + "/command";  // the command's process id, once it runs
    const std::string ready = dir.path() + "/ready";
    const std::string ending = c.signal != 0 ? "exec sleep 600" : "exit 3";
    const pid_t service = children.Start(
        FakeService({"--port", "0", "--ready-file", ready}, {"/bin/sh", "-c", "echo $$ > \"$0\"; " + ending, started}),
        dir.path() + "/output");
    ASSERT_GT(service, 0);
    // The command is the process its starter started, and runs once the service serves.
    EXPECT_EQ(WrittenPid(started), service) << ReadFile(dir.path() + "/output");
    EXPECT_NE(std::atoi(ReadFile(ready).c_str()), 0);

    if (c.signal != 0) ::kill(service, c.signal);
    const int status = Children::Reap(service);
    if (c.signal != 0) {
      EXPECT_TRUE(KilledBy(status, c.signal)) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    }
    // The service's process, left to this process, is killed with the command.
    const std::vector<int> rest = Children::ReapAll();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_TRUE(KilledBy(rest[0], SIGKILL)) << rest[0];
  }
}

// A SIGINT to the fake service's process group (as a terminal's Ctrl-C, or a
// kill of the group) and one to its process alone: the command counts one.
TEST(FakeServiceCommand, EveryStopReachesTheCommandOnce) {
  // Counts its SIGINTs; at a SIGTERM writes the count and exits.
  const std::string kCounter =
      "n=0; trap 'n=$((n+1)); echo $n > \"$0.count\"' INT; trap 'echo $n > \"$0.end\"; exit 0' TERM; "
      "echo $$ > \"$0\"; while :; do sleep 1 & wait $!; done";
  for (const bool group : {true, false}) {
    SCOPED_TRACE(group ? "to the process group" : "to the process");
    TempDir dir;
    Children children;
    const std::string counter = dir.path() + "/counter";
    const std::string ready = dir.path() + "/ready";
    const pid_t service =
        children.Start(FakeService({"--port", "0", "--ready-file", ready}, {"/bin/sh", "-c", kCounter, counter}),
                       dir.path() + "/output");
    ASSERT_GT(service, 0);
    const pid_t command = WrittenPid(counter);
    ASSERT_GT(command, 0) << ReadFile(dir.path() + "/output");
    EXPECT_EQ(command, service);
    ::kill(group ? -service : service, SIGINT);
    EXPECT_TRUE(WaitFor([&] { return ReadFile(counter + ".count") == "1\n"; }));
    // The command goes on after it, and so does the service.
    EXPECT_TRUE(Answers(std::atoi(ReadFile(ready).c_str())));
    ::kill(command, SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return ReadFile(counter + ".end").ends_with("\n"); }));
    EXPECT_EQ(ReadFile(counter + ".end"), "1\n");
    const int status = Children::Reap(service);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// A stop before the command runs ends the fake service by that signal, and
// the service's process with it; the command never runs. Here the service
// waits for its turn on a fixed port, which this test holds.
TEST(FakeServiceCommand, AStopBeforeTheServiceServesEndsEverything) {
  const int port = Listener().port();
  platform::http::testing::TestServer turn(port);
  ASSERT_TRUE(turn.Start());
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    TempDir dir;
    Children children;
    const std::string ran = dir.path() + "/ran";
    const pid_t service =
        children.Start(FakeService({"--port", std::to_string(port)}, {"/bin/sh", "-c", "echo ran > \"$0\"", ran}),
                       dir.path() + "/output");
    ASSERT_GT(service, 0);
    // Its service's process has started and cannot serve before this test lets go of the port.
    const std::string services = "/proc/" + std::to_string(service) + "/task/" + std::to_string(service) + "/children";
    ASSERT_TRUE(WaitFor([&] { return !ReadFile(services).empty(); }));

    ::kill(service, signal);
    const int status = Children::Reap(service);
    EXPECT_TRUE(KilledBy(status, signal)) << status << " " << ReadFile(dir.path() + "/output");
    const std::vector<int> rest = Children::ReapAll();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_TRUE(EndedWithoutItsCommand(rest[0])) << rest[0];
    EXPECT_FALSE(fs::exists(ran));
  }
}

// A stop at any moment of the start (before the fake service has read its
// arguments, while its service starts, as the command starts, once it runs)
// ends it by that signal and leaves nothing running.
TEST(FakeServiceCommand, AStopAtAnyMomentOfItsStartEndsEverything) {
  int round = 0;
  for (int delay_ms : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
    for (int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::to_string(delay_ms) + " ms, " + ::strsignal(signal));
      TempDir dir;
      Children children;
      const pid_t service = children.Start(FakeService({"--port", "0"}, {"/bin/sh", "-c", "exec sleep 600"}),
                                           dir.path() + "/output" + std::to_string(round++));
      ASSERT_GT(service, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      ::kill(service, signal);
      EXPECT_TRUE(KilledBy(Children::Reap(service), signal));
      // The service's process, if it had started.
      for (int status : Children::ReapAll()) EXPECT_TRUE(EndedWithoutItsCommand(status)) << status;
    }
  }
}

// Started with SIGHUP ignored (as by nohup) or SIGINT (as a shell's
// background job), the fake service keeps serving after it, and its command
// gets it ignored.
TEST(FakeServiceCommand, SignalsItsStarterIgnoredStayIgnored) {
  for (int signal : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(::strsignal(signal));
    const std::string ignoring = "trap '' " + std::to_string(signal) + "; exec \"$0\" \"$@\"";
    TempDir dir;
    Children children;
    const std::string ready = dir.path() + "/ready";
    std::vector<std::string> args = {"/bin/sh", "-c", ignoring};
    for (const auto& a : FakeService({"--port", "0", "--ready-file", ready}, {})) args.push_back(a);
    const pid_t service = children.Start(args, dir.path() + "/output");
    ASSERT_GT(service, 0);
    ASSERT_TRUE(WaitFor([&] { return ReadFile(ready).ends_with("\n"); })) << ReadFile(dir.path() + "/output");
    ::kill(service, signal);
    EXPECT_TRUE(Answers(std::atoi(ReadFile(ready).c_str()))) << "no answer after the ignored signal";
    // A signal that ends a process ends it when sent: it would have ended by the first.
    ::kill(service, SIGTERM);
    EXPECT_TRUE(KilledBy(Children::Reap(service), SIGTERM));

    const std::string kept = dir.path() + "/kept";
    args = {"/bin/sh", "-c", ignoring};
    for (const auto& a : FakeService(
             {"--port", "0"}, {"/bin/sh", "-c", "kill -" + std::to_string(signal) + " $$; echo kept > \"$0\"", kept})) {
      args.push_back(a);
    }
    const int status = Children::Reap(children.Start(args, dir.path() + "/output"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(kept), "kept\n");
  }
}

// The command is found as a shell finds it, before the service starts (a
// script without a "#!" line runs in the shell): one that cannot run ends the
// fake service at once, with 127 and the reason.
TEST(FakeServiceCommand, FindsItsCommandBeforeTheServiceStarts) {
  TempDir dir;
  WriteFile(dir.path() + "/not-executable", "#!/bin/sh\n");
  ::chmod((dir.path() + "/not-executable").c_str(), 0600);
  WriteFile(dir.path() + "/no-first-line", "echo run by the shell; exit 5\n");
  ::chmod((dir.path() + "/no-first-line").c_str(), 0700);
  struct Case {
    std::string path;  // PATH
    std::vector<std::string> command;
    int exit;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"/usr/bin:/bin", {"sh", "-c", "echo found; exit 7"}, 7, "found\n"},
      {"/usr/bin:/bin", {"qi-no-such-program"}, 127, "cannot run qi-no-such-program: No such file or directory\n"},
      {"/usr/bin:/bin", {"/qi/no/such/program"}, 127, "cannot run /qi/no/such/program: No such file or directory\n"},
      {dir.path(), {"not-executable"}, 127, "cannot run not-executable: Permission denied\n"},
      {dir.path() + ":/usr/bin:/bin", {"no-first-line"}, 5, "run by the shell\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0]);
    Children children;
    const std::string output = dir.path() + "/output";
    const pid_t service =
        children.Start(FakeService({"--port", "0"}, c.command), output, {"PATH=" + c.path, "QI_SHARED_LOOPBACK=1"});
    ASSERT_GT(service, 0);
    const int status = Children::Reap(service);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit) << status;
    EXPECT_EQ(ReadFile(output), c.output);
    // A command that cannot run leaves no service behind; one that ran, a killed one.
    const std::vector<int> rest = Children::ReapAll();
    EXPECT_EQ(rest.size(), c.exit == 127 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace qi::tests::e2e
