// Tables of command runs for the in-process command tests: each case scripts
// the API's answers, runs one command line, and says what it must print, how
// it must end and which requests it must send. Tests only (needs GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::testing {

// The answer of the API to one method and target.
struct Scripted {
  std::string method, target;
  int status;
  std::string body;
};

struct CommandCase {
  std::string name;  // the case's test name
  std::vector<std::string> args;
  std::vector<Scripted> answers;
  std::string out;
  std::string err;
  int status;
  std::vector<Commands::Sent> sent;  // each with the run's credentials
};

// Runs the case in a fresh context and checks it.
inline void CheckCase(const CommandCase& c) {
  Commands commands;
  for (const auto& a : c.answers) commands.api().On(a.method, a.target, a.status, a.body);
  auto ran = commands.Run(c.args);
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_EQ(ran.status, c.status);
  EXPECT_EQ(commands.Requests(), c.sent);
}

// The test name of a case, for INSTANTIATE_TEST_SUITE_P.
inline std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

}  // namespace qi::plugin::commands::testing
