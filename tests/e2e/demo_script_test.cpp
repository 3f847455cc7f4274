// scripts/demo itself, run in a small tree made like a clone: the real
// scripts/demo and scripts/build, stand-ins for what they run (the package
// installer, the configuration home's writer, the host and the fake service),
// and a CMake project whose targets are named as the demo builds them, whose
// only work is one long step. A stop at any moment ends everything and
// removes what the demo made; two demos in one tree build one at a time; a
// terminal set to `stty tostop` shows the build's progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/children.h"
#include "tests/e2e/process.h"

namespace qi::tests::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// Every stand-in notes its name in the file "stages" as it starts. Where the
// file "hold-NAME" is, the stand-in NAME then waits until the file "go" is
// (the test sends its signal in between).
constexpr const char* kHold = R"(hold() {
  [ -e "hold-$1" ] || return 0
  for _ in $(seq 6000); do [ ! -e go ] || return 0; sleep 0.01; done
}
)";

// The project: the plug-in's target runs the long step, which depends on the
// file "input" (touched: the build has work); the stand-ins for the host and
// the fake service are in place once configured.
constexpr const char* kProject = R"(cmake_minimum_required(VERSION 3.20)
project(demo_tree NONE)
file(COPY ${CMAKE_SOURCE_DIR}/stand-ins/tools DESTINATION ${CMAKE_BINARY_DIR})
add_custom_command(OUTPUT step.done COMMAND sh ${CMAKE_SOURCE_DIR}/step
  DEPENDS ${CMAKE_SOURCE_DIR}/step ${CMAKE_SOURCE_DIR}/input COMMENT "Running the long step")
add_custom_target(quelt-iaas DEPENDS step.done)
add_custom_target(quelt-iaas-loopback)
add_custom_target(vidizode)
add_custom_target(qi-fake-service)
)";

// The long step, run by the build in the build tree: fails at once when
// another copy of it runs, else notes its start and end in "steps".
constexpr const char* kStep = R"(cd ..
. ./hold.sh
if ! mkdir running; then echo "overlap" >>steps; exit 1; fi
echo "start $$" >>steps
echo step >>stages
hold step
rmdir running
echo end >>steps
touch build/step.done
)";

// The stand-in for the fake service runs the command after "--"; that for
// the host knows every command and runs it.
constexpr const char* kFakeService = R"(#!/bin/sh
while [ "$1" != -- ]; do shift; done
shift
exec "$@"
)";
constexpr const char* kHost = R"(#!/bin/sh
[ "$3" != --help ] || exit 0
echo command >>stages
echo "ran $*"
)";

// The stand-ins for the scripts the demo runs before its build.
std::string StandIn(const std::string& name, const std::string& work) {
  return "#!/bin/sh\ncd \"$(dirname \"$0\")/..\"\n. ./hold.sh\necho " + name + " >>stages\nhold " + name + "\n" + work;
}

class DemoTree {
 public:
  DemoTree() {
    WriteFile(Path("hold.sh"), kHold);
    WriteFile(Path("CMakeLists.txt"), kProject);
    WriteFile(Path("step"), kStep);
    WriteFile(Path("input"), "");
    Executable("stand-ins/tools/fake_service/qi-fake-service", kFakeService);
    Executable("stand-ins/tools/vidizode/vidizode", kHost);
    Executable("scripts/install-deps", StandIn("install-deps", ""));
    Executable("scripts/demo-home", StandIn("demo-home", "mkdir -p \"$1\"\n"));
    for (const char* script : {"demo", "build"}) {
      fs::copy_file(std::string(QI_SCRIPTS) + "/" + script, Path("scripts/" + std::string(script)));
    }
    fs::create_directories(Tmp());
  }

  std::string Path(const std::string& relative) const { return dir_.path() + "/tree/" + relative; }
  // The demo's TMPDIR.
  std::string Tmp() const { return dir_.path() + "/tmp"; }
  std::string Output(const std::string& name) const { return dir_.path() + "/" + name; }

  std::vector<std::string> Demo() const { return {Path("scripts/demo"), "keys"}; }
  std::vector<std::string> Environment() const {
    return {"PATH=/usr/bin:/bin", "HOME=" + dir_.path(), "TMPDIR=" + Tmp(), "CMAKE_BUILD_PARALLEL_LEVEL=2"};
  }

  // The stages the stand-ins noted, in order ("install-deps demo-home ...").
  std::string Stages() const {
    std::string stages = ReadFile(Path("stages"));
    std::replace(stages.begin(), stages.end(), '\n', ' ');
    if (stages.ends_with(' ')) stages.pop_back();
    return stages;
  }
  bool Reached(const std::string& stage) const {
    return (" " + Stages() + " ").find(" " + stage + " ") != std::string::npos;
  }

  bool TmpIsEmpty() const { return fs::is_empty(Tmp()); }

 private:
  void Executable(const std::string& relative, const std::string& text) const {
    WriteFile(Path(relative), text);
    fs::permissions(Path(relative), fs::perms::owner_all);
  }

  TempDir dir_;  // removed once every process the test started has ended
};

// A file's text for a message.
std::string Shown(const std::string& text) { return text.empty() ? "(nothing)" : text; }

// Sends signal to the demo, lets the stand-ins held go when asked, and checks
// that the demo ends as the signal ends a program within 15 s (131 after a
// SIGQUIT, which a shell script cannot die of), that nothing it started is
// left 3 s later, and that nothing is left in its TMPDIR.
void ExpectAStopEndsEverything(const DemoTree& tree, pid_t demo, int signal, bool let_go) {
  ::kill(demo, signal);
  const auto sent = Clock::now();
  if (let_go) WriteFile(tree.Path("go"), "");
  const int status = Children::Reap(demo);
  EXPECT_LT(Clock::now() - sent, seconds(15));
  if (signal == SIGQUIT) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 131) << status;
  } else {
    EXPECT_TRUE(KilledBy(status, signal)) << status;
  }
  Children::ReapAll(seconds(3));
  EXPECT_TRUE(tree.TmpIsEmpty());
}

// text as a regular expression that matches it alone.
std::string Literally(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) out += '\\';
    out += c;
  }
  return out;
}

// A pseudo-terminal set to `stty tostop`, and the session leader that runs a
// job in it as an interactive shell does: in a process group of its own,
// made the terminal's foreground group. The leader exits with the job's exit
// status, 128 + the signal's number when a signal ended it, 255 when it was
// stopped (as by a write from a background group).
struct TerminalJob {
  pid_t leader = -1;
  int master = -1;
  ~TerminalJob() {
    if (master >= 0) ::close(master);
  }
};

void StartInTerminal(const std::vector<std::string>& args, const std::vector<std::string>& env, TerminalJob* job) {
  const CStrings argv(args), envp(env);
  int slave = -1;
  ASSERT_EQ(::openpty(&job->master, &slave, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
  termios settings{};
  ASSERT_EQ(::tcgetattr(slave, &settings), 0);
  settings.c_lflag |= TOSTOP;
  ASSERT_EQ(::tcsetattr(slave, TCSANOW, &settings), 0);

  job->leader = ::fork();
  ASSERT_GE(job->leader, 0);
  if (job->leader == 0) {
    // Only what is safe between fork and exec from here on.
    ::close(job->master);
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    struct sigaction ignore = {}, fallback = {};
    ignore.sa_handler = SIG_IGN;
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGTTOU, &ignore, nullptr);  // to hand the terminal on from the background
    const pid_t pid = ::fork();
    if (pid < 0) ::_exit(254);
    if (pid == 0) {
      ::setpgid(0, 0);
      ::tcsetpgrp(slave, ::getpid());
      for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
      ::close(slave);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTTOU, SIGTTIN, SIGTSTP}) {
        ::sigaction(signal, &fallback, nullptr);
      }
      ::execve(argv.data()[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::tcsetpgrp(slave, pid);
    int status = 0;
    while (::waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 255);
  }
  ::close(slave);
}

// What the terminal showed until its session leader ended (without the
// carriage returns the terminal puts before line feeds), and the leader's
// wait status; past the bound, a failure.
std::string ReadTerminal(const TerminalJob& job, int* status) {
  std::string screen;
  bool ended = false;
  const auto end = Clock::now() + kBound;
  while (Clock::now() < end) {
    pollfd readable{job.master, POLLIN, 0};
    if (::poll(&readable, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(job.master, buffer, sizeof buffer);
      if (n > 0) {
        screen.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (ended) break;  // every writer has closed the terminal
    } else if (ended) {
      break;
    }
    ended = ended || ::waitpid(job.leader, status, WNOHANG) == job.leader;
  }
  if (!ended) ADD_FAILURE() << "the session leader did not end; the terminal showed:\n" << screen;
  std::erase(screen, '\r');
  return screen;
}

// A stop by any signal the demo takes, before its build and during it, ends
// the demo as that signal ends a program (131 after a SIGQUIT, which a shell
// script cannot die of), ends its build and everything it started, and
// removes what it made; the command never runs.
TEST(DemoScript, AStopAtAnyStageEndsEverything) {
  struct Case {
    std::string stage;  // the stand-in running when the signal comes
    int signal;
  };
  for (const Case& c : {Case{"install-deps", SIGQUIT}, Case{"demo-home", SIGQUIT}, Case{"step", SIGQUIT},
                        Case{"step", SIGINT}, Case{"step", SIGTERM}, Case{"step", SIGHUP}}) {
    SCOPED_TRACE(c.stage + ", " + ::strsignal(c.signal));
    DemoTree tree;
    WriteFile(tree.Path("hold-" + c.stage), "");
    Children children;
    const pid_t demo = children.Start(tree.Demo(), tree.Output("output"), tree.Environment());
    ASSERT_GT(demo, 0);
    ASSERT_TRUE(WaitFor([&] { return tree.Reached(c.stage); })) << Shown(ReadFile(tree.Output("output")));

    // A stand-in run in the foreground holds the stop until it ends; the build's step never ends by itself.
    ExpectAStopEndsEverything(tree, demo, c.signal, c.stage != "step");
    EXPECT_FALSE(tree.Reached("command")) << tree.Stages();
  }
}

// A second demo started while the first builds waits for that build, naming
// it, and builds only once it has ended: the build's steps never overlap,
// and both demos run their command.
TEST(DemoScript, TwoDemosInOneTreeBuildOneAtATime) {
  DemoTree tree;
  WriteFile(tree.Path("hold-step"), "");
  Children children;
  const pid_t first = children.Start(tree.Demo(), tree.Output("first"), tree.Environment());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return tree.Reached("step"); })) << Shown(ReadFile(tree.Output("first")));
  std::this_thread::sleep_for(seconds(1));
  const pid_t second = children.Start(tree.Demo(), tree.Output("second"), tree.Environment());
  ASSERT_GT(second, 0);
  const std::string waiting = "waiting for the build in build/ by process [0-9]+ \\(bash " +
                              Literally(tree.Path("scripts/demo")) + " keys\\) to end\n";
  EXPECT_TRUE(WaitFor([&] { return std::regex_search(ReadFile(tree.Output("second")), std::regex(waiting)); }))
      << Shown(ReadFile(tree.Output("second")));
  WriteFile(tree.Path("go"), "");

  const int first_status = Children::Reap(first);
  const int second_status = Children::Reap(second);
  EXPECT_TRUE(WIFEXITED(first_status) && WEXITSTATUS(first_status) == 0) << ReadFile(tree.Output("first"));
  EXPECT_TRUE(WIFEXITED(second_status) && WEXITSTATUS(second_status) == 0) << ReadFile(tree.Output("second"));
  EXPECT_TRUE(std::regex_match(ReadFile(tree.Path("steps")), std::regex("start [0-9]+\nend\n")))
      << ReadFile(tree.Path("steps"));
  // The second build had nothing left to do: the wait is all it showed.
  EXPECT_TRUE(std::regex_match(ReadFile(tree.Output("second")), std::regex(waiting + "ran qi keys\n")))
      << ReadFile(tree.Output("second"));
  Children::ReapAll();
  EXPECT_TRUE(tree.TmpIsEmpty());
}

// A build that waits for another build of its tree says so after a second,
// naming the process that the tree's lock file names, fit for one line; a
// stop while it waits ends the demo at once (the other build never ends here).
TEST(DemoScript, AStopWhileWaitingForAnotherBuildEndsEverything) {
  struct Case {
    std::string holder;  // what the lock file holds
    std::string named;
    int signal;
  };
  const std::string long_line(300, 'a');
  const std::vector<Case> cases = {
      {"4242\nbash scripts/demo keys", "process 4242 (bash scripts/demo keys)", SIGQUIT},
      {"4242\n\x1b]0;title\x07\nx\x9b", "process 4242 (\\x1b]0;title\\x07\\x0ax\\x9b)", SIGINT},
      {"4242\n" + long_line, "process 4242 (" + long_line.substr(0, 200) + "...)", SIGTERM},
      {"4242\n", "process 4242", SIGHUP},
      {"", "another process", SIGQUIT},
      {"42x\nbash", "another process", SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    DemoTree tree;
    WriteFile(tree.Path("build/.build-lock"), c.holder);
    const int lock = ::open(tree.Path("build/.build-lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0) << std::strerror(errno);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0) << std::strerror(errno);
    Children children;
    const pid_t demo = children.Start(tree.Demo(), tree.Output("output"), tree.Environment());
    ASSERT_GT(demo, 0);
    const std::string line = "\nwaiting for the build in build/ by " + c.named + " to end\n";
    EXPECT_TRUE(WaitFor([&] { return ReadFile(tree.Output("output")).find(line) != std::string::npos; }))
        << ReadFile(tree.Output("output"));

    ExpectAStopEndsEverything(tree, demo, c.signal, false);
    ::close(lock);
    EXPECT_EQ(tree.Stages(), "install-deps");
  }
}

// In a terminal set to `stty tostop`, which stops a process that writes to it
// from a background group, the demo builds, shows the build's progress, and
// runs its command.
TEST(DemoScript, ShowsTheBuildInATerminalThatStopsBackgroundWriters) {
  DemoTree tree;
  Children children;
  TerminalJob job;
  ASSERT_NO_FATAL_FAILURE(StartInTerminal(tree.Demo(), tree.Environment(), &job));
  int status = -1;
  const std::string screen = ReadTerminal(job, &status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\n\\[[ 0-9/%]+\\] Running the long step\n"))) << screen;
  EXPECT_TRUE(screen.ends_with("\nran qi keys\n")) << screen;
  Children::ReapAll();
  EXPECT_TRUE(tree.TmpIsEmpty());
}

}  // namespace
}  // namespace qi::tests::e2e
