/*
 * Tests the metadata the plug-in reports, which is read from the command table after
 * metadata::Init and from PluginVersion. A death test shows that a two-part version ends the
 * process with status 1 and its message.
 */
#include "plugin/plugin.h"

#include <gtest/gtest.h>

#include "plugin/metadata/metadata.h"

namespace qi::plugin {
namespace {

TEST(QueltZazoCliPlugin, MetadataFromTheCommandTable) {
  metadata::Init();
  PluginVersion = "0.2.8";
  QueltZazoCliPlugin p;
  auto m = p.GetMetadata();
  EXPECT_EQ(m.Name, "quelt-iaas");
  EXPECT_FALSE(m.Aliases.has_value());
  EXPECT_EQ(m.Version.String(), "0.2.8");
  EXPECT_EQ(m.MinCliVersion.String(), "0.0.1");
  EXPECT_EQ(m.SDKVersion.String(), "0.0.0");
  EXPECT_FALSE(m.DelegateBashCompletion);
  ASSERT_TRUE(m.Namespaces.has_value());
  ASSERT_EQ(m.Namespaces->size(), 1u);
  EXPECT_EQ(m.Namespaces->front().Name, "qi");
  ASSERT_TRUE(m.Commands.has_value());
  // The count and the first and last names follow the sorted command table, so adding or renaming
  // a command changes them.
  ASSERT_EQ(m.Commands->size(), 43u);
  EXPECT_EQ(m.Commands->front().Name, "host-owner");
  EXPECT_EQ(m.Commands->back().Name, "volumes");
}

TEST(QueltZazoCliPluginDeathTest, InvalidVersionStops) {
  metadata::Init();
  PluginVersion = "0.2";
  QueltZazoCliPlugin p;
  EXPECT_EXIT(p.GetMetadata(), testing::ExitedWithCode(1), "plugin version '0.2' is not a valid semver");
}

}  // namespace
}  // namespace qi::plugin
