/*
 * Table-tests the name fallback of several settings through MapSource, and VersionType's text.
 */
#include "sdk/env/env.h"

#include <gtest/gtest.h>

namespace qi::sdk::env {
namespace {

TEST(Env, FirstNonEmptyNameWins) {
  struct Case {
    const Env& env;
    std::vector<std::pair<std::string, std::string>> vars;
    std::string want;
  } cases[] = {
      {TraceEnv, {{"VIDIZODE_TRACE", ""}, {"CORVANE_TRACE", "true"}}, "true"},
      {ColorEnv, {{"VIDIZODE_COLOR", "false"}, {"CORVANE_COLOR", "true"}}, "false"},
      {ColorEnv, {}, ""},
      {ConfigHomeEnv, {{"CORVANE_CONFIG_HOME", "/x"}}, ""},
      {CLIEnv, {{"CORVANE_CLI", "kc"}}, "kc"},
  };
  // The ConfigHomeEnv row shows that a name outside a setting's list is never read, and the
  // TraceEnv row shows that an empty first name falls through.
  for (const auto& c : cases) {
    EXPECT_EQ(c.env.Get(MapSource(c.vars)), c.want) << c.env.names()[0];
  }
}

TEST(Env, VersionText) {
  EXPECT_EQ((VersionType{0, 0, 0}).String(), "");
  EXPECT_EQ(CurrentSDKVersion.String(), "0.3.0");
  EXPECT_EQ((VersionType{1, 0, 0}).String(), "1.0.0");
}

}  // namespace
}  // namespace qi::sdk::env
