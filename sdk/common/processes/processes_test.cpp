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

// The arguments as one line: control characters shown, a long line cut.
TEST(Processes, DescribeNamesTheCommandLineOnOneLine) {
  StoppedShell plain("x");
  StoppedShell escape("x\x1b[2J\n");
  StoppedShell long_line(std::string(300, 'x'));
  const std::string shell = "/bin/sh -c kill -STOP $$; : ";
  EXPECT_EQ(Describe(plain.pid()), "process " + plain.pid() + " (" + shell + "x)");
  EXPECT_EQ(Describe(escape.pid()), "process " + escape.pid() + " (" + shell + "x\\x1b[2J\\n)");
  EXPECT_EQ(Describe(long_line.pid()),
            "process " + long_line.pid() + " (" + shell + std::string(200 - shell.size(), 'x') + "...)");
}

TEST(Processes, DescribeOfAProcessThatIsGoneIsItsNumber) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(Describe(std::to_string(pid)), "process " + std::to_string(pid));
}

}  // namespace
}  // namespace qi::sdk::common::processes
