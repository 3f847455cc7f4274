/*
 * Tests path cleaning and the choice of configuration directory. Most tests pass env::MapSource
 * environments and temporary TestDir directories, so they do not read the process environment.
 * NoHomeGivesRelativePath also depends on the working directory holding no ".vidizode" entry.
 * ConfigDir tests create entries between calls, and each call sees the file system as it is at
 * that moment.
 */
#include "sdk/configuration/config_helpers/config_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration::config_helpers {
namespace {

using common::file_helpers::TestDir;

TEST(CleanPath, FollowsLexicalRules) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", "."},           {"a//b", "a/b"},       {"a/./b/", "a/b"},  {"a/../b", "b"},
      {"../a", "../a"},    {"/../a", "/a"},       {"a/b/../..", "."}, {"/", "/"},
      {"a/../../b", "../b"}, {".vidizode", ".vidizode"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanPath(c.in), c.out) << c.in;
  EXPECT_EQ(JoinPath("", ".corvane"), ".corvane");
  // The trailing separator on the first part is removed by cleaning.
  EXPECT_EQ(JoinPath("/home/u/", "x"), "/home/u/x");
  // Both sides empty gives "", not CleanPath's ".".
  EXPECT_EQ(JoinPath("", ""), "");
}

TEST(ConfigDir, ChoosesByEnvironmentAndExistence) {
  TestDir home;
  TestDir other;
  // Only other holds ".vidizode"; home holds no entry, so checks against home fall through to
  // ".corvane".
  std::filesystem::create_directories(other / ".vidizode");

  // Configured directory: taken exactly as set, even when missing.
  EXPECT_EQ(ConfigDir(env::MapSource({{"VIDIZODE_CONFIG_HOME", "/no/such//dir/"}, {"VIDIZODE_HOME", home.path()}})),
            "/no/such//dir/");
  // Neither default exists: ".corvane" under the home.
  EXPECT_EQ(ConfigDir(env::MapSource({{"VIDIZODE_HOME", home.path()}, {"HOME", other.path()}})),
            home / ".corvane");
  // Empty values are skipped: CORVANE_HOME, then HOME.
  EXPECT_EQ(ConfigDir(env::MapSource({{"VIDIZODE_CONFIG_HOME", ""}, {"VIDIZODE_HOME", ""}, {"CORVANE_HOME", home.path()}})),
            home / ".corvane");
  // With only HOME set, its existing ".vidizode" directory is chosen.
  EXPECT_EQ(ConfigDir(env::MapSource({{"HOME", other.path()}})), other / ".vidizode");

  // Any entry named ".vidizode" wins, a plain file included.
  home.Write(".vidizode", "not a directory");
  // The plain file written just above is enough for ".vidizode" to win on the next call.
  EXPECT_EQ(ConfigDir(env::MapSource({{"CORVANE_HOME", home.path()}})), home / ".vidizode");
}

TEST(ConfigDir, NoHomeGivesRelativePath) {
  // No ".vidizode" entry in the working directory of the tests.
  ASSERT_FALSE(std::filesystem::exists(".vidizode"));
  EXPECT_EQ(ConfigDir(env::MapSource({})), ".corvane");
  EXPECT_EQ(ConfigFilePath(env::MapSource({})), ".corvane/config.json");
}

TEST(ConfigPaths, AreBuiltUnderTheConfigDir) {
  auto src = env::MapSource({{"VIDIZODE_CONFIG_HOME", "/cfg/"}});
  EXPECT_EQ(ConfigFilePath(src), "/cfg/config.json");
  EXPECT_EQ(PluginRepoDir(src), "/cfg/plugins");
  EXPECT_EQ(PluginDir("quelt-iaas", src), "/cfg/plugins/quelt-iaas");
  // CFHome returns the configured value untouched, trailing slash included, while every joined
  // path is cleaned.
  EXPECT_EQ(CFHome(src), "/cfg/");
  EXPECT_EQ(CFConfigDir(src), "/cfg/.cf");
  EXPECT_EQ(CFConfigFilePath(src), "/cfg/.cf/config.json");
}

}  // namespace
}  // namespace qi::sdk::configuration::config_helpers
