#include "platform/term/term.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qi::platform::term {
namespace {

TEST(Term, DisplayWidthCountsWideCharactersTwice) {
  struct Case {
    std::string text;
    size_t width;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"naïve", 5},                // precomposed Latin letter
      {"e\xcc\x81", 1},            // e + combining acute accent
      {"日本語", 6},               // CJK ideographs
      {"한국어", 6},               // Hangul syllables
      {"ｱ", 1},                    // half-width katakana
      {"Ａ", 2},                   // full-width Latin letter
      {"ID日本", 6},
      {"\xff\xfe", 2},             // invalid UTF-8: one per byte
      {"a\tb", 2},                 // control characters take no column
      {"a\x7f\x01" "b", 2},      // so do DEL and the other C0 controls
      // Long texts, where plain ASCII is counted several bytes at once.
      {"abcdefghijklmnopqrstuvwxyz", 26},
      {"abcdefg\x7fhijklmnop\tqrstuvwxyz0123", 30},
      {"0123456日本語89abcdefghijkl\xff", 28},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(Term, ColorizeWrapsInOneSequenceAndReset) {
  EXPECT_EQ(Colorize("x", "1"), "\x1b[1mx\x1b[0m");
  EXPECT_EQ(Colorize("", "33;1"), "\x1b[33;1m\x1b[0m");
}

TEST(Term, StringReaderEndsWithEof) {
  StringReader r("ab");
  char buf[4];
  auto first = r.Read(buf, sizeof buf);
  EXPECT_EQ(first.n, 2u);
  EXPECT_FALSE(first.eof);
  auto second = r.Read(buf, sizeof buf);
  EXPECT_EQ(second.n, 0u);
  EXPECT_TRUE(second.eof);
}

TEST(Term, IsTerminalIsFalseForAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(IsTerminal(fds[0]));
  close(fds[0]);
  close(fds[1]);
}

// Runs ReadPassword in a child whose controlling terminal is a fresh
// pseudo-terminal. The child reports "ok:<line>" or "err:<error>" on a pipe
// and exits 0 when echo is back on afterwards, 3 when not.
struct PasswordRun {
  int master = -1, slave = -1, report = -1;
  pid_t pid = -1;

  void Start() {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(master);
      close(p[0]);
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      std::string line, error;
      bool ok = ReadPassword(slave, &line, &error);
      std::string msg = ok ? "ok:" + line : "err:" + error;
      (void)!write(p[1], msg.data(), msg.size());
      struct termios t;
      tcgetattr(slave, &t);
      _exit((t.c_lflag & ECHO) ? 0 : 3);
    }
    close(p[1]);
    report = p[0];
    // Wait until the child has turned echo off before typing.
    for (int i = 0; i < 500; ++i) {
      struct termios t;
      tcgetattr(slave, &t);
      if (!(t.c_lflag & ECHO)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "echo never turned off";
  }

  void Type(std::string_view s) { ASSERT_EQ(write(master, s.data(), s.size()), static_cast<ssize_t>(s.size())); }

  // Waits for the child; returns its exit status and fills what it reported
  // and what the terminal showed.
  int Finish(std::string* reported, std::string* screen) {
    int status = 0;
    waitpid(pid, &status, 0);
    char buf[256];
    ssize_t n;
    while ((n = read(report, buf, sizeof buf)) > 0) reported->append(buf, static_cast<size_t>(n));
    struct pollfd pfd{master, POLLIN, 0};
    while (poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN) && (n = read(master, buf, sizeof buf)) > 0) {
      screen->append(buf, static_cast<size_t>(n));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ~PasswordRun() {
    for (int fd : {master, slave, report}) {
      if (fd >= 0) close(fd);
    }
  }
};

TEST(Term, ReadPasswordHidesInputAndRestoresEcho) {
  PasswordRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.Type("s3cret pass\n");
  std::string reported, screen;
  EXPECT_EQ(run.Finish(&reported, &screen), 0);
  EXPECT_EQ(reported, "ok:s3cret pass");
  EXPECT_EQ(screen.find("s3cret"), std::string::npos) << screen;
  struct termios t;
  tcgetattr(run.slave, &t);
  EXPECT_TRUE(t.c_lflag & ECHO);
}

TEST(Term, ReadPasswordKeepsALastLineWithoutLineFeed) {
  PasswordRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.Type("tail\x04\x04");  // end of input after some bytes: the line counts
  std::string reported, screen;
  EXPECT_EQ(run.Finish(&reported, &screen), 0);
  EXPECT_EQ(reported, "ok:tail");
}

TEST(Term, ReadPasswordReportsEndOfInput) {
  PasswordRun run;
  ASSERT_NO_FATAL_FAILURE(run.Start());
  run.Type("\x04");
  std::string reported, screen;
  EXPECT_EQ(run.Finish(&reported, &screen), 0);
  EXPECT_EQ(reported, "err:EOF");
}

TEST(Term, InterruptDuringPasswordRestoresEchoAndExitsWithTwo) {
  for (int sig : {SIGINT, SIGTERM}) {
    PasswordRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    if (sig == SIGINT) {
      run.Type("half\x03");  // the terminal's interrupt character
    } else {
      kill(run.pid, sig);
    }
    std::string reported, screen;
    EXPECT_EQ(run.Finish(&reported, &screen), 2) << sig;
    EXPECT_EQ(reported, "") << sig;
    struct termios t;
    tcgetattr(run.slave, &t);
    EXPECT_TRUE(t.c_lflag & ECHO) << sig;
  }
}

}  // namespace
}  // namespace qi::platform::term
