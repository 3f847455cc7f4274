// The loopback of the process-level tests and of the demo: one of their own,
// so that another program on 127.0.0.1:8080 does not stop them; where the
// machine gives none, a failure that names the port and the program holding
// it. "Another program" is this test process: on its own loopback it holds
// 8080 for the processes it starts, and never the machine's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

extern char** environ;

namespace qi::tests::e2e {
namespace {

const std::string kPid = std::to_string(::getpid());
const std::string kHeldByThisTest = "the port is held by process " + kPid + " (";

TEST(PortTaken, NamesThePortAndTheProgramsHoldingIt) {
  Listener held;
  const std::string port = std::to_string(held.port());
  std::string message = loopback::PortTaken(held.port());
  EXPECT_TRUE(message.starts_with("cannot listen on 127.0.0.1:" + port + ": " + kHeldByThisTest)) << message;
  EXPECT_NE(message.find("qi_tests_e2e_test"), std::string::npos) << message;
  EXPECT_NE(message.find(". Stop that program or move it to another port"), std::string::npos) << message;

  // A holder's command line is outside text: it stays on the message's line
  // and moves no cursor.
  int inherited = ::dup(held.fd());  // without close-on-exec
  std::vector<std::string> args = {"sleep\x1b]0;x\x07\nX", "60"};
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
  ::close(inherited);
  message = loopback::PortTaken(held.port());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_NE(message.find(kHeldByThisTest), std::string::npos) << message;
  EXPECT_NE(message.find("process " + std::to_string(child) + " (sleep\\x1b]0;x\\x07\\nX 60)"), std::string::npos)
      << message;
  EXPECT_EQ(message.find_first_of("\x1b\x07\n"), std::string::npos) << message;

  // A port nobody holds.
  int free_port = Listener().port();
  message = loopback::PortTaken(free_port);
  EXPECT_TRUE(message.starts_with("cannot listen on 127.0.0.1:" + std::to_string(free_port) +
                                  ": the program holding the port could not be found. "))
      << message;
  EXPECT_NE(message.find(". Stop that program or move it to another port"), std::string::npos) << message;
}

// What to do depends on why the process shares the machine's loopback, if it
// does, and on who it is.
TEST(PortTaken, AdvisesWhatFitsTheProcess) {
  const std::string kHeld = "cannot listen on 127.0.0.1:8080: the port is held by process 7 (x). ";
  const std::string kShares = "This process has no loopback of its own (";
  const std::string kRefused = "a network namespace: Operation not permitted";
  const std::string kStop = "Stop that program or move it to another port";
  const std::string kElsewhere = ", or run where a network namespace of its own can be had";
  const std::string kBroken = "a network namespace was entered, but bringing lo up: Operation not permitted";
  constexpr loopback::Refusal kNone = loopback::Refusal::kNone;
  struct Case {
    std::string name;
    loopback::TakenPort taken;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"on a loopback of its own", {8080, {"process 7 (x)"}, {}, kNone, "", false}, kHeld + kStop + "."},
      {"QI_SHARED_LOOPBACK=1",
       {8080, {"process 7 (x)"}, {}, loopback::Refusal::kAsked, "QI_SHARED_LOOPBACK=1", true},
       kHeld + kShares + "QI_SHARED_LOOPBACK=1) and shares the machine's. " + kStop + ", or unset QI_SHARED_LOOPBACK."},
      {"refused to root",
       {8080, {"process 7 (x)"}, {}, loopback::Refusal::kRefused, kRefused, true},
       kHeld + kShares + kRefused + ") and shares the machine's. " + kStop + kElsewhere +
           " (in a container, one that allows unshare)."},
      {"refused to another user",
       {8080, {"process 7 (x)"}, {}, loopback::Refusal::kRefused, kRefused, false},
       kHeld + kShares + kRefused + ") and shares the machine's. " + kStop + kElsewhere +
           ": as root, or with unprivileged user namespaces allowed (sysctl user.max_user_namespaces, and "
           "kernel.unprivileged_userns_clone where the kernel has it; in a container, one that allows unshare)."},
      {"loopback not brought up",
       {8080, {"process 7 (x)"}, {}, loopback::Refusal::kBroken, kBroken, true},
       kHeld + kShares + kBroken + ") and shares the machine's. " + kStop + kElsewhere +
           " (in a container, one that allows unshare)."},
      {"holders of other users",
       {8080, {"process 7 (x)"}, {"root", "1234"}, kNone, "", false},
       "cannot listen on 127.0.0.1:8080: the port is held by process 7 (x), a program of user root that this process "
       "may not look into, a program of user 1234 that this process may not look into. " + kStop + "."},
      {"no holder found",
       {8080, {}, {}, kNone, "", false},
       "cannot listen on 127.0.0.1:8080: the program holding the port could not be found. " + kStop + "."},
  };
  for (const auto& c : cases) EXPECT_EQ(loopback::Explain(c.taken), c.message) << c.name;
}

// A holder this process may not look into is named by its user, which the
// kernel's socket table gives. Root holds the port and a child process that
// has become another user looks.
TEST(PortTaken, NamesTheUserOfAHolderItMayNotLookInto) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can look as another user";
  Listener held;
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    ::close(held.fd());  // the child holds no socket of its own
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const std::string message = loopback::PortTaken(held.port());
    ::_exit(::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[1024];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "this root may not change its user";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
  EXPECT_TRUE(message.starts_with("cannot listen on 127.0.0.1:" + std::to_string(held.port()) +
                                  ": the port is held by a program of user root that this process may not look into."))
      << message;
}

class OwnLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!loopback::Own()) GTEST_SKIP() << "this machine gives the tests no loopback of their own";
    home.LogIn("Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln");
    home.Target(std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::");
  }

  ConfigHome home;
};

TEST_F(OwnLoopback, DemoListsItsServersWhileThePortIsTaken) {
  Listener held(8080);
  auto r = RunProcess(QI_FAKE_SERVICE, {"--servers", "2", "--", QI_EXECUTABLE, "instances"},
                      home.Environment({{"QCLOUD_LOCAL", "1"}}));
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("demo-server-00000"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("demo-server-00001"), std::string::npos) << r.out;
  EXPECT_EQ(held.Connections(), 0);
}

// Where the machine gives no loopback of their own, a run on the port fails at
// once, naming the port, its holder (this test process, whose loopback stands
// for the machine's) and why there is none; why, from that on, is what it must
// say.
void ExpectPortTakenFailure(const ProcessResult& r, const std::string& why) {
  EXPECT_EQ(r.exit_code, 1);
  const std::string output = r.out + r.err;
  EXPECT_NE(output.find("cannot listen on 127.0.0.1:8080: " + kHeldByThisTest), std::string::npos) << output;
  EXPECT_NE(output.find(". This process has no loopback of its own (" + why), std::string::npos) << output;
}

TEST_F(OwnLoopback, WithoutOneATakenPortFailsNamingItsHolder) {
  Listener held(8080);
  const std::string kAsked = "QI_SHARED_LOOPBACK=1) and shares the machine's. Stop that program or move it to "
                             "another port, or unset QI_SHARED_LOOPBACK.";
  struct Case {
    std::string name, program;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"process-level test", QI_E2E_KEYS_TEST, {"--gtest_filter=KeyAndOwnerCommands.*"}},
      {"demo", QI_FAKE_SERVICE, {"--", QI_EXECUTABLE, "instances"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPortTakenFailure(
        RunProcess(c.program, c.args, home.Environment({{"QCLOUD_LOCAL", "1"}, {"QI_SHARED_LOOPBACK", "1"}})), kAsked);
  }
  EXPECT_EQ(held.Connections(), 0);
}

// Namespaces refused, as in a container under a default seccomp profile
// (QI_SHARED_LOOPBACK=0 counts as unset).
TEST_F(OwnLoopback, WhereNoNamespaceCanBeMadeATakenPortFailsNamingItsHolder) {
  Listener held(8080);
  const std::string kRefused =
      "a network namespace: Operation not permitted; in a user namespace, unshare: Operation not permitted) and "
      "shares the machine's. Stop that program or move it to another port, or run where a network namespace of its "
      "own can be had" +
      std::string(::geteuid() == 0 ? " (in a container, one that allows unshare)." : ": as root, or with");
  auto r = RunProcess(QI_NO_NAMESPACES, {QI_E2E_KEYS_TEST, "--gtest_filter=KeyAndOwnerCommands.*"},
                      home.Environment({{"QCLOUD_LOCAL", "1"}, {"QI_SHARED_LOOPBACK", "0"}}));
  if (r.exit_code == 125 && r.err.starts_with("qi-no-namespaces: cannot set the filter")) GTEST_SKIP() << r.err;
  ExpectPortTakenFailure(r, kRefused);
  EXPECT_EQ(held.Connections(), 0);
}

}  // namespace
}  // namespace qi::tests::e2e
