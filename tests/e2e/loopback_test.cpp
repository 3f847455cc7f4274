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

  // A port nobody holds (on this process's loopback, nothing else runs).
  int free_port = Listener().port();
  message = loopback::PortTaken(free_port);
  EXPECT_TRUE(message.starts_with("cannot listen on 127.0.0.1:" + std::to_string(free_port) +
                                  ": the program holding the port could not be found. Stop that program"))
      << message;
}

class OwnLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!loopback::Own()) GTEST_SKIP() << "this machine gives the tests no loopback of their own";
    home.LogIn("Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln");
    home.Target(std::string("crn:v1:bluemix:public:quelt-iaas:xq-west-2:a/acc-1:") + kDemoCloudInstance + "::");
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

// Where the machine gives no loopback of their own (here: QI_SHARED_LOOPBACK
// set, this test process's loopback standing for the machine's).
TEST_F(OwnLoopback, WithoutOneATakenPortFailsNamingItsHolder) {
  Listener held(8080);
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
    auto r = RunProcess(c.program, c.args, home.Environment({{"QCLOUD_LOCAL", "1"}, {"QI_SHARED_LOOPBACK", "1"}}));
    EXPECT_EQ(r.exit_code, 1);
    const std::string output = r.out + r.err;
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:8080: " + kHeldByThisTest), std::string::npos) << output;
    EXPECT_NE(output.find(". This process has no loopback of its own (QI_SHARED_LOOPBACK is set) and shares the "
                          "machine's. Stop that program"),
              std::string::npos)
        << output;
  }
  EXPECT_EQ(held.Connections(), 0);
}

}  // namespace
}  // namespace qi::tests::e2e
