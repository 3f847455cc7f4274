/*
 * Implements Children for end-to-end tests. The constructor makes this process a child subreaper,
 * so orphans of the processes it starts are reparented to it. Start spawns each command as the
 * leader of its own process group and records it. Reap and ReapAll poll without blocking under
 * WaitFor's bound. The destructor kills the recorded groups, then every child still listed, until
 * waitpid reports none left.
 */
#include "tests/e2e/children.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "sdk/common/processes/processes.h"

namespace qi::tests::e2e {

namespace {

// The children of this process, as the kernel lists them.
std::vector<pid_t> Living() {
  std::vector<pid_t> pids;
  // Each thread's children file lists only the children that thread forked, so every task is read
  // to cover children started from any thread.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid; children >> pid;) pids.push_back(pid);
  }
  return pids;
}

// "process 42 (sleep 600), process 43 (...)": the children of this process.
std::string Left() {
  std::string text;
  for (pid_t pid : Living()) text += (text.empty() ? "" : ", ") + sdk::common::processes::Describe(std::to_string(pid));
  return text;
}

}  // namespace

bool KilledBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

Children::Children() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

Children::~Children() {
  // A negative pid signals the whole group, which also reaches grandchildren that stayed in it.
  for (pid_t group : started_) ::kill(-group, SIGKILL);
  // Done only when waitpid fails with ECHILD, meaning no child is left, adopted orphans included;
  // children that have not yet died are killed again on the next poll.
  const bool reaped = WaitFor([] {
    for (pid_t pid : Living()) ::kill(pid, SIGKILL);
    pid_t pid;
    while ((pid = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    return pid < 0 && errno == ECHILD;
  });
  EXPECT_TRUE(reaped) << "processes left: " << Left();
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

pid_t Children::Start(const std::vector<std::string>& args, const std::string& output,
                      const std::vector<std::string>& env) {
  const CStrings argv(args), envp(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The dup2 comes after the open of descriptor 1, so standard error shares the output file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, stops;
  sigemptyset(&none);
  sigemptyset(&stops);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  // The stop signals go back to their default action even if this process ignores them.
  posix_spawnattr_setsigdefault(&attributes, &stops);
  // Group 0 makes the child's group id its own pid, which the kill of -group in the destructor
  // relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, args[0].c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << args[0] << ": " << std::strerror(error);
  if (error != 0) return -1;
  started_.push_back(pid);
  return pid;
}

int Children::Reap(pid_t pid) {
  int status = 0;
  // WNOHANG keeps the wait under the bound; on timeout the child is killed and then waited for, so
  // a status is still returned.
  if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ADD_FAILURE() << "process " << pid << " did not end";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  return status;
}

std::vector<int> Children::ReapAll(std::chrono::steady_clock::duration bound) {
  std::vector<int> statuses;
  const bool all = WaitFor(
      [&] {
        while (true) {
          int status = 0;
          const pid_t pid = ::waitpid(-1, &status, WNOHANG);
          // A return of 0 means children remain but none has ended, so polling continues.
          if (pid <= 0) return pid < 0 && errno == ECHILD;
          statuses.push_back(status);
        }
      },
      bound);
  if (!all) ADD_FAILURE() << "processes left: " << Left();
  return statuses;
}

}  // namespace qi::tests::e2e
