// Tables of in-process command runs: each case scripts the API's answers,
// runs one command line and checks what it printed, how it ended and what it
// sent. A row names its fields, in the order they are declared:
//
//   {.name = "ShowFailure",
//    .args = {"key", "k"},
//    .answers = {{"GET", kKeys + "/k", 500, R"({"message": "down"})"}},  // method, target, status, body
//    .out = "Getting key k" + kAs + Failed("..."),
//    .err = Failed("Failed to get SSH key."),
//    .status = 1,
//    .sent = {{"GET", kKeys + "/k", ""}}},  // method, target, body
//
// A field left out keeps its default (err empty, status 0, unauthorised
// false) and is checked all the same. The tables leave out only these three;
// answers and sent are named also when empty ({}: nothing scripted, nothing
// may be sent).
//
// A family's test declares its table and runs it:
//
//   class KeyCommands : public CommandCases {};
//   TEST_P(KeyCommands, PrintsSendsAndEnds) { Check(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Table, KeyCommands, ::testing::ValuesIn(Cases()), CaseName);
//
// Tests only (needs GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::testing {

struct CommandCase {
  struct Answer {
    std::string method, target;
    int status;
    std::string body;
  };
  std::string name{};
  std::vector<std::string> args{};
  std::vector<Answer> answers{};
  std::string out{};
  std::string err{};
  int status = 0;
  std::vector<Commands::Sent> sent{};
  bool unauthorised = false;  // the requests carry no credentials at all
};

class CommandCases : public ::testing::TestWithParam<CommandCase> {};

// Runs the case over fresh commands: standard output and error, the exit
// status, and the requests (each with the run's credentials, or with none
// when the case says unauthorised).
inline void Check(const CommandCase& c) {
  Commands commands;
  for (const auto& a : c.answers) commands.api().On(a.method, a.target, a.status, a.body);
  auto ran = commands.Run(c.args);
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_EQ(ran.status, c.status);
  EXPECT_EQ(commands.Requests(c.unauthorised), c.sent);
}

// A case shows as its name in the test output.
inline void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

}  // namespace qi::plugin::commands::testing
