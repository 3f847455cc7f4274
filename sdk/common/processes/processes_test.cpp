#include "sdk/common/processes/processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace qi::sdk::common::processes {
namespace {

// A child shell that stops itself (it starts no process of its own), its
// last argument as given, once it has started: the constructor returns when
// the child has run execv (the write end of a pipe made close-on-exec is
// closed then).
class StoppedShell {
 public:
  explicit StoppedShell(std::string arg) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      std::string sh = "/bin/sh", c = "-c", script = "kill -STOP $$; :";
      char* argv[] = {sh.data(), c.data(), script.data(), arg.data(), nullptr};
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::close(fds[1]);
    char c;
    while (::read(fds[0], &c, 1) < 0 && errno == EINTR) {
    }
    ::close(fds[0]);
  }
  ~StoppedShell() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string pid() const { return std::to_string(pid_); }

 private:
  pid_t pid_ = -1;
};

// Repeats text n times.
std::string Times(size_t n, const std::string& text) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}

// The arguments as one line: control characters shown, a long line cut after
// 200 bytes at most, between two characters, and before its control
// characters are shown.
TEST(Processes, DescribeNamesTheCommandLineOnOneLine) {
  const std::string shell = "/bin/sh -c kill -STOP $$; : ";
  const size_t room = 200 - shell.size();  // 172: a three-byte character crosses byte 200
  struct Case {
    const char* name;
    std::string arg, shown;
  };
  const Case cases[] = {
      {"plain", "x", "x"},
      {"control characters", "x\x1b[2J\n", "x\\x1b[2J\\n"},
      {"long line", std::string(300, 'x'), std::string(room, 'x') + "..."},
      {"long line of three-byte characters", Times(100, "\u20ac"), Times(room / 3, "\u20ac") + "..."},
      {"long line of escapes", std::string(300, '\x1b'), Times(room, "\\x1b") + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoppedShell process(c.arg);
    EXPECT_EQ(Describe(process.pid()), "process " + process.pid() + " (" + shell + c.shown + ")");
  }
}

TEST(Processes, DescribeOfAProcessThatIsGoneIsItsNumber) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(Describe(std::to_string(pid)), "process " + std::to_string(pid));
}

}  // namespace
}  // namespace qi::sdk::common::processes
