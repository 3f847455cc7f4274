/*
 * Tests the shared steps on a real UI writing into strings. It covers the progress line with the
 * fake context's account and a fixed user, OneArgument's cases, and the output of Fail, Done and
 * Warn. It also covers the DetailView layout, FetchEach's skipping and early stop, and --json and
 * --long counting only where declared. Each test gets its own temporary directory for the fake
 * context, removed again by the fixture's destructor.
 */
#include "plugin/commands/shared/command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/term/term.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/i18n/i18n.h"
#include "sdk/plugin/context_fake.h"

namespace qi::plugin::commands::shared {
namespace {

using i18n::T;

class Context : public sdk::plugin::FakePluginContext {
 public:
  using FakePluginContext::FakePluginContext;
  // A fixed user makes the Username in expected progress lines known.
  std::string UserEmail() override { return "me@example.com"; }
};

std::string TempDirectory() {
  std::string templ = (std::filesystem::temp_directory_path() / "qi-shared-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; when it fails, the empty string is returned instead.
  return mkdtemp(templ.data()) ? templ : "";
}

class SharedCommandTest : public ::testing::Test {
 protected:
  ~SharedCommandTest() override { std::filesystem::remove_all(dir); }

  // dir is declared before context, so it is already set when context is built from it.
  std::string dir = TempDirectory();
  Context context{dir};
  platform::term::StringReader in{""};
  platform::term::StringWriter out, err;
  std::unique_ptr<UI> ui = sdk::terminal::NewUI(in, out, err);
};

TEST_F(SharedCommandTest, ProgressLineNamesAccountAndUser) {
  const char* text = "Getting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...";
  Progress(*ui, context, text, {{"InstanceID", "i-1"}});
  // The expected line is built with T from the same values, so the check holds whatever the
  // translation.
  EXPECT_EQ(out.str(),
            T(text, {{"InstanceID", "i-1"}, {"AccountName", "Account One"}, {"Username", "me@example.com"}}) + "\n");

  cli::App app;
  cli::Command command;
  command.name = "x";
  command.flags = {JSONFlag()};
  for (bool json : {false, true}) {
    out.clear();
    cli::Context run(app, command);
    ASSERT_FALSE(run.Parse(json ? std::vector<std::string>{"--json"} : std::vector<std::string>{}));
    ProgressUnlessJSON(*ui, context, run, "Listing {{.AccountName}}");
    // With --json nothing is printed; without it, the template uses only AccountName, though
    // Username is also supplied.
    EXPECT_EQ(out.str(), json ? "" : T("Listing {{.AccountName}}", {{"AccountName", "Account One"}, {"Username", "me@example.com"}}) + "\n");
    EXPECT_EQ(WantsJSON(run), json);
  }
}

TEST_F(SharedCommandTest, OneArgument) {
  cli::App app;
  cli::Command command;
  command.name = "x";
  for (const auto& [args, want] : std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>>{
           {{}, std::nullopt}, {{"a"}, "a"}, {{""}, std::nullopt}, {{" "}, " "}, {{"a", "b"}, std::nullopt}}) {
    cli::Context run(app, command);
    ASSERT_FALSE(run.Parse(args));
    EXPECT_EQ(OneArgument(run), want);
  }
}

TEST_F(SharedCommandTest, FailuresOkLinesAndWarnings) {
  cli::Error e = Fail(*ui, "Instance ID is required");
  // Fail returns exit code 1 and an empty message, while the UI itself prints FAILED, the text and
  // a blank line.
  EXPECT_EQ(e.exit_code, 1);
  EXPECT_EQ(e.message, "");
  EXPECT_EQ(out.str(), "FAILED\nInstance ID is required\n\n");

  out.clear();
  // Done returns nullopt, and the %d in the value is filled in as plain text.
  EXPECT_FALSE(Done(*ui, "Instance {{.InstanceID}} is deleted.", {{"InstanceID", "a%d"}}));
  EXPECT_EQ(out.str(), "OK\n" + T("Instance {{.InstanceID}} is deleted.", {{"InstanceID", "a%d"}}) + "\n");

  // Text from the service is never read as a format.
  out.clear();
  Warn(*ui, "Unable to fetch details for instance %d%s%!");
  EXPECT_EQ(out.str(), "Unable to fetch details for instance %d%s%!\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(SharedCommandTest, DetailViewIsATableWithEmptyHeadings) {
  DetailView view;
  view.Row("ID", "a").Row("Long heading", "b\nc").Row("X", "");
  view.Print(*ui);
  // Two empty headings give a header line of spaces. The second line of "b\nc" gets its own row
  // under the value column.
  EXPECT_EQ(out.str(),
            "                  \n"
            "ID             a   \n"
            "Long heading   b   \n"
            "               c   \n"
            "X                 \n");
}

TEST_F(SharedCommandTest, FetchEachSkipsWhatItCannotFetch) {
  struct Ref {
    std::optional<std::string> id;
  };
  // The cases are: fetched, a null entry, no id, an empty id, one whose fetch gives nothing, and
  // fetched again.
  std::vector<std::optional<Ref>> refs = {Ref{"a"}, std::nullopt, Ref{std::nullopt}, Ref{""}, Ref{"bad%s"},
                                       Ref{"c"}};
  auto id_of = [](const Ref& r) -> const std::optional<std::string>& { return r.id; };
  const std::string warning = "Unable to fetch details for instance {{.InstanceID}}";
  auto warned = [&](const std::string& id) { return T(warning, {{"InstanceID", id}}) + "\n"; };
  std::vector<std::string> asked;
  auto fetch = [&](const std::string& id) -> Fetched<std::string> {
    asked.push_back(id);
    // Returning {} gives neither detail nor failure, so the item is skipped with its warning.
    if (id == "bad%s") return {};
    return {"detail " + id, std::nullopt};
  };
  std::vector<std::string> kept;
  EXPECT_FALSE(FetchEach(*ui, refs, id_of, fetch, warning, "InstanceID", kept));
  // The three entries without a usable id never reach fetch.
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "bad%s", "c"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"detail a", "detail c"}));
  // An empty id is no id: a request for it would name the whole collection.
  EXPECT_EQ(out.str(), warned("-") + warned("-") + warned("-") + warned("bad%s"));

  // Without a warning text, what is skipped is skipped silently.
  out.clear();
  asked.clear();
  kept.clear();
  EXPECT_FALSE(FetchEach(*ui, refs, id_of, fetch, "", "InstanceID", kept));
  EXPECT_EQ(kept, (std::vector<std::string>{"detail a", "detail c"}));
  EXPECT_EQ(out.str(), "");

  // A fetch that fails the command ends the loop at once.
  asked.clear();
  kept.clear();
  auto fail_bad = [&](const std::string& id) -> Fetched<std::string> {
    asked.push_back(id);
    if (id == "bad%s") return {std::nullopt, cli::NewExitError("", 1)};
    return {"detail " + id, std::nullopt};
  };
  auto failed = FetchEach(*ui, refs, id_of, fail_bad, warning, "InstanceID", kept);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->exit_code, 1);
  // The failure for "bad%s" stops the loop before "c", so kept holds only "detail a".
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "bad%s"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"detail a"}));
}

// The shared runners ask for --json and --long only of commands that
// declare them.
TEST_F(SharedCommandTest, JSONAndLongOnlyWhereDeclared) {
  cli::App app;
  cli::Command bare;
  bare.name = "bare";
  cli::Context plain(app, bare);
  // The bare command declares neither option; WantsJSON checks Declares first, so it gives false
  // instead of reading an undeclared option.
  ASSERT_FALSE(plain.Parse({"x"}));
  EXPECT_FALSE(WantsJSON(plain));
  EXPECT_FALSE(WantsLong(plain));

  cli::Command listing;
  listing.name = "things";
  listing.flags = {LongFlag("all details"), JSONFlag()};
  cli::Context asked(app, listing);
  ASSERT_FALSE(asked.Parse({"--long", "--json"}));
  EXPECT_TRUE(WantsJSON(asked));
  EXPECT_TRUE(WantsLong(asked));
}

}  // namespace
}  // namespace qi::plugin::commands::shared
