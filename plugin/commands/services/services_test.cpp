/*
 * Checks that service-target fails with exit code 1 when the plug-in configuration cannot be
 * written. The store's file path is made a directory, the context is given a store read from that
 * path, and the output of the UI is compared with the exact text expected. A reader that yields no
 * input backs the UI.
 */
#include "plugin/commands/services/services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/term/term.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/configuration/plugin_config.h"
#include "sdk/plugin/context_fake.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands::services {
namespace {

class EmptyReader : public ::qi::platform::term::Reader {
 public:
  Result Read(char*, size_t) override { return {0, true, ""}; }
};

TEST(ServiceTarget, StoreThatCannotBeSavedFailsTheCommand) {
  sdk::common::file_helpers::TestDir dir;
  // A directory where the store's file should be: it can be neither read
  // (ignored here) nor written.
  std::filesystem::create_directories(dir.path() + "/config.json");
  sdk::plugin::FakePluginContext ctx(dir.path());
  // The read error for the directory is ignored, so that the test reaches the write.
  ctx.store = sdk::configuration::NewPluginConfig(dir.path(), [](const sdk::configuration::Error&) {});
  EmptyReader in;
  ::qi::platform::term::StringWriter out, err_out;
  auto ui = sdk::terminal::NewUI(in, out, err_out);
  cli::App app;
  cli::Command command;
  command.name = "service-target";
  cli::Context run(app, command);
  const std::string crn = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-1::";
  // Parsing must succeed, so the failure comes from saving and not from the arguments.
  ASSERT_FALSE(run.Parse({crn}));
  auto err = NewServices(*ui, ctx).Target(run);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->exit_code, 1);
  EXPECT_EQ(out.str(), "Targeting service " + crn + "...\nFAILED\nError setting ServiceCRN\n\n");
  // The failed save leaves the directory in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/config.json"));
}

}  // namespace
}  // namespace qi::plugin::commands::services
