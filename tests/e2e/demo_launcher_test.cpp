// The fake service running a command, as the demo starts it, ends with the
// command: a stop signal it gets goes on to the command, and the command ends
// should the fake service be killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/process.h"

extern char** environ;

namespace qi::tests::e2e {
namespace {

// The wait status of a child process once it has ended; killed after a
// minute (a status of SIGKILL).
int Reap(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 6000; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(DemoLauncher, EndsWithItsCommand) {
  // The command, once the fake service is gone, is this process's to reap.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  struct Case {
    int signal;     // sent to the fake service
    int ending;     // the signal that ends the command
  };
  for (const Case c : {Case{SIGTERM, SIGTERM}, Case{SIGINT, SIGINT}, Case{SIGHUP, SIGHUP}, Case{SIGKILL, SIGTERM}}) {
    SCOPED_TRACE(::strsignal(c.signal));
    TempDir dir;
    const std::string started = dir.path() + "/command";  // the command's process id, once it runs
    std::vector<std::string> args = {QI_FAKE_SERVICE, "--port", "0", "--servers", "0", "--",
                                     "/bin/sh", "-c", "echo $$ > \"$0\"; exec sleep 600", started};
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "QI_SHARED_LOOPBACK=1"};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t service = 0;
    const int spawned = ::posix_spawn(&service, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    std::string pid;
    for (int i = 0; i < 6000 && !pid.ends_with("\n"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      pid = ReadFile(started);
    }
    ASSERT_TRUE(pid.ends_with("\n")) << "the command did not start";
    const pid_t command = std::stoi(pid);

    ::kill(service, c.signal);
    const int status = Reap(service);
    if (c.signal == SIGKILL) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      const int orphan = Reap(command);
      EXPECT_TRUE(WIFSIGNALED(orphan) && WTERMSIG(orphan) == c.ending) << orphan;
    } else {
      // The fake service waited for the command and gives its end as a shell does.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.ending) << status;
      EXPECT_NE(::kill(command, 0), 0);
    }
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace qi::tests::e2e
