// A command test as a table: each case scripts the API's answers, runs one
// command line in the test process and names everything the run must show:
// standard output, standard error, exit status and the requests sent. Tests
// only (needs GoogleTest).
//
//   class MyCommands : public ::testing::TestWithParam<testing::Case> {};
//   TEST_P(MyCommands, PrintsSendsAndEnds) { testing::RunCase(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Commands, MyCommands, ::testing::ValuesIn(Cases()), testing::CaseName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::testing {

struct Case {
  struct Answer {
    std::string method, target;
    int status;
    std::string body;
  };

  std::string name;  // the test's name: letters, digits and "_" only
  std::vector<std::string> args;
  std::vector<Answer> answers;
  std::string out;
  std::string err;
  int status;
  std::vector<Commands::Sent> sent;
};

// Runs the case on a fresh logged-in context and checks all it names.
inline void RunCase(const Case& c) {
  Commands commands;
  for (const auto& a : c.answers) commands.api().On(a.method, a.target, a.status, a.body);
  auto ran = commands.Run(c.args);
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_EQ(ran.status, c.status);
  EXPECT_EQ(commands.Requests(), c.sent);
}

// A case shows as its name in the test output.
inline void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

}  // namespace qi::plugin::commands::testing
