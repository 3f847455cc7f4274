/*
 * Tests the checks run before each command, and the application built from the command table.
 * PreCheckTest applies PreChecktRequirement with the checks each table entry declares. It uses a
 * fake context whose plugin config holds the targeted service CRN, and clears CUST_ACCT_ID around
 * each test. A failure must give exit code 1 and an empty message, with the text printed to
 * standard output after "FAILED". The Application test checks that each command mirrors its table
 * entry in order.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/term/term.h"
#include "plugin/commands/app.h"
#include "plugin/metadata/metadata.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/plugin/context_fake.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::commands {
namespace {

namespace cli = platform::cli;
using sdk::plugin::FakePluginContext;

// The reader reports end of input at once, so a prompt can never block a test.
class EmptyReader : public platform::term::Reader {
 public:
  Result Read(char*, size_t) override { return {0, true, ""}; }
};

constexpr char kTargetMessage[] =
    "A service target has not been set. Please specify your service target.\nUse 'kvocloud qi service-list' for a "
    "list of all services in the targeted region, and use 'kvocloud qi service-target' to target a specific "
    "service.";
constexpr char kMismatchMessage[] =
    "The account associated with the targeted instance doesn't match the account you are logged into. Please log "
    "into a different account or target a different service.";

class PreCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("CUST_ACCT_ID");
    ctx.cli_name = "kvocloud";
  }
  void TearDown() override { ::unsetenv("CUST_ACCT_ID"); }

  void Target(const std::string& crn) {
    // Set returns an error only when it fails, so false means the CRN was stored.
    ASSERT_FALSE(ctx.PluginConfig().Set("ServiceCRN", platform::json::Value::String(crn)));
  }

  // Runs the checks the command table declares for the command; "" when
  // they pass, else what they print.
  std::string Check(const std::string& command_name) {
    // The command table is filled on first use only.
    if (metadata::SortedCommands.empty()) metadata::Init();
    auto declared = std::find_if(metadata::SortedCommands.begin(), metadata::SortedCommands.end(),
                                 [&](const auto& d) { return d.row.name == command_name; });
    EXPECT_NE(declared, metadata::SortedCommands.end()) << command_name;
    if (declared == metadata::SortedCommands.end()) return "no such command";
    EmptyReader in;
    platform::term::StringWriter out, err_out;
    auto ui = sdk::terminal::NewUI(in, out, err_out);
    // Failures are printed to standard output; the error writer must stay empty in every case.
    cli::MaybeError err = PreChecktRequirement(ctx, *ui, declared->checks);
    EXPECT_EQ(err_out.str(), "");
    if (!err) {
      EXPECT_EQ(out.str(), "");
      return "";
    }
    EXPECT_EQ(err->exit_code, 1);
    // The returned error carries no message because its text has already been printed.
    EXPECT_EQ(err->message, "");
    return out.str();
  }

  // For example, Failed("x") gives "FAILED\nx\n\n".
  static std::string Failed(const std::string& message) { return "FAILED\n" + message + "\n\n"; }

  sdk::common::file_helpers::TestDir dir;
  FakePluginContext ctx{dir.path()};
};

TEST_F(PreCheckTest, LoginAndCloudChecksComeFirst) {
  // This target matches the fake's account acc-1, so each later failure comes only from the check
  // under test.
  Target("crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-1::");
  EXPECT_EQ(Check("instances"), "");

  ctx.logged_in = false;
  // The login check applies even to service-list, which skips the target check.
  EXPECT_EQ(Check("service-list"), Failed("Not logged in. Use 'kvocloud login' to log in."));
  ctx.logged_in = true;
  // An empty account GUID counts as not logged in.
  ctx.account.GUID = "";
  EXPECT_EQ(Check("instances"), Failed("Not logged in. Use 'kvocloud login' to log in."));
  ctx.cli_name = "";
  // The CLI name is inserted as is, so an empty name yields "' login'".
  EXPECT_EQ(Check("instances"), Failed("Not logged in. Use ' login' to log in."));
  ctx.account.GUID = "acc-1";

  // The cloud type must be exactly "public"; a capitalised, padded, empty or different value
  // fails.
  for (const std::string type : {"Public", "dedicated", " public", ""}) {
    ctx.cloud_type = type;
    EXPECT_EQ(Check("service-target"), Failed("The operation is only supported in Kvo public cloud.")) << type;
  }
}

TEST_F(PreCheckTest, ServiceTarget) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: nothing stored
    std::string customer;               // CUST_ACCT_ID
    std::string result;                 // "" when the check passes
  };
  // A missing or empty CRN asks for a target. Unparsable text, or an account segment without the
  // "a/" prefix, fails to parse. The account after "a/" is compared case-sensitively with
  // CUST_ACCT_ID when that is non-empty, else with the logged-in account. An empty account segment
  // counts as a mismatch.
  const std::vector<Case> cases = {
      {std::nullopt, "", Failed(kTargetMessage)},
      {"", "", Failed(kTargetMessage)},
      {"abc", "", Failed("Unable to parse CRN.")},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:1234:i::", "", Failed("Unable to parse CRN.")},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-1::", "", ""},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:inst-1::", "acc-1", ""},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-2:inst-1::", "", Failed(kMismatchMessage)},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-2:inst-1::", "acc-2", ""},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-2:inst-1::", "acc-3", Failed(kMismatchMessage)},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04:a/ACC-1:inst-1::", "", Failed(kMismatchMessage)},
      {"crn:v1:kvocloud:public:quelt-iaas:vel04::inst-1::", "", Failed(kMismatchMessage)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)") + " customer=" + c.customer);
    if (c.stored) {
      Target(*c.stored);
    } else {
      // Erase removes the key, so the nothing-stored case is distinct from an empty stored text.
      ASSERT_FALSE(ctx.PluginConfig().Erase("ServiceCRN"));
    }
    if (c.customer.empty()) {
      ::setenv("CUST_ACCT_ID", "", 1);
    } else {
      ::setenv("CUST_ACCT_ID", c.customer.c_str(), 1);
    }
    EXPECT_EQ(Check("instances"), c.result);
    // The two service commands run without a target.
    EXPECT_EQ(Check("service-list"), "");
    EXPECT_EQ(Check("service-target"), "");
  }
  // A stored value that is not a text.
  ASSERT_FALSE(ctx.PluginConfig().Set("ServiceCRN", platform::json::Value::MakeObject()));
  EXPECT_EQ(Check("volumes"), Failed(kTargetMessage));
}

TEST(Application, EveryTableCommandAndNothingElse) {
  metadata::Init();
  sdk::common::file_helpers::TestDir dir;
  FakePluginContext ctx(dir.path());
  EmptyReader in;
  platform::term::StringWriter out, err_out;
  auto ui = sdk::terminal::NewUI(in, out, err_out);
  cli::App app = GetCliApp(ctx, *ui);
  EXPECT_EQ(app.name, "vidizode quelt-iaas");
  ASSERT_EQ(app.commands.size(), metadata::SortedCommands.size());
  std::set<std::string> names;
  for (size_t i = 0; i < app.commands.size(); ++i) {
    const cli::Command& c = app.commands[i];
    const auto& [entry, action, checks] = metadata::SortedCommands[i];
    SCOPED_TRACE(c.name);
    // insert returns false on a duplicate, which catches a repeated command name.
    EXPECT_TRUE(names.insert(c.name).second);
    EXPECT_EQ(c.name, entry.name);
    EXPECT_EQ(c.usage, entry.usage);
    EXPECT_EQ(c.description, entry.description);
    EXPECT_EQ(c.category, entry.category);
    EXPECT_EQ(c.flags.size(), entry.flags.size());
    EXPECT_TRUE(c.aliases.empty());
    EXPECT_EQ(c.args_usage, "");
    EXPECT_FALSE(c.hidden);
    EXPECT_TRUE(c.action);
    EXPECT_TRUE(action);
    // The entry's own action field is empty; the runnable action is the separate tuple element.
    EXPECT_FALSE(entry.action);
    // An alias names no command of the application.
    for (const auto& alias : entry.aliases) EXPECT_EQ(app.FindCommand(alias), nullptr) << alias;
    // Only the two service commands run without a targeted service instance.
    const bool service = c.name == "service-list" || c.name == "service-target";
    EXPECT_EQ(checks, service ? shared::Checks::Login : shared::Checks::LoginAndTarget);
  }
}

}  // namespace
}  // namespace qi::plugin::commands
