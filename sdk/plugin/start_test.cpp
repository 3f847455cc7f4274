/*
 * Tests the plug-in start: which argument lists count as the metadata request, that any other list
 * reaches Run unchanged, that the metadata answer stamps the SDK version over the plug-in's own,
 * the exact compact JSON of the metadata record, and the records' name lists and version text. A
 * fake plug-in counts GetMetadata calls and records each Run's arguments, and command runs first
 * point the host's configuration home at a test directory.
 */
#include "sdk/plugin/start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::plugin {
namespace {

// Returns whatever metadata the test set and keeps each Run's arguments, so a test can check how
// often the start asked for metadata and what reached the command.
class FakePlugin : public Plugin {
 public:
  PluginMetadata metadata;
  int metadata_calls = 0;
  std::vector<std::vector<std::string>> runs;

  PluginMetadata GetMetadata() override {
    ++metadata_calls;
    return metadata;
  }
  void Run(PluginContext& /*context*/, const std::vector<std::string>& args) override { runs.push_back(args); }
};

// A lowercase spelling, a trailing space, an extra argument and an empty list each make a command
// run instead.
TEST(Start, OnlyTheSingleExactArgumentIsAMetadataRequest) {
  struct Case {
    std::vector<std::string> args;
    bool want;
  } cases[] = {
      {{"SendMetadata"}, true},
      {{"sendmetadata"}, false},
      {{"SendMetadata", "x"}, false},
      {{}, false},
      {{"SendMetadata "}, false},
      {{"instances"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsMetadataRequest(c.args), c.want) << testing::PrintToString(c.args);
}

// A command run reads the host's configuration: a home of the test's own,
// never the user's.
class ConfigHomeOfItsOwn {
 public:
  ConfigHomeOfItsOwn() {
    // Keeps any earlier value so the destructor can restore it; with none, the destructor unsets
    // the variable.
    if (const char* was = std::getenv("VIDIZODE_CONFIG_HOME")) was_ = was;
    ::setenv("VIDIZODE_CONFIG_HOME", home_.path().c_str(), 1);
  }
  ~ConfigHomeOfItsOwn() {
    if (was_) {
      ::setenv("VIDIZODE_CONFIG_HOME", was_->c_str(), 1);
    } else {
      ::unsetenv("VIDIZODE_CONFIG_HOME");
    }
  }
  ConfigHomeOfItsOwn(const ConfigHomeOfItsOwn&) = delete;
  ConfigHomeOfItsOwn& operator=(const ConfigHomeOfItsOwn&) = delete;

 private:
  // Members are destroyed after the destructor body, so the variable is restored before home_ is
  // destroyed; home_ exists before the constructor body points the variable at its path.
  common::file_helpers::TestDir home_;
  std::optional<std::string> was_;
};

TEST(Start, CommandRunHandsAllArgumentsToRun) {
  ConfigHomeOfItsOwn home;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"sendmetadata"}, {"SendMetadata", "x"}, {}, {"instances", "--json"}}) {
    FakePlugin p;
    p.metadata.Name = "quelt-iaas";
    // None of these lists is exactly one "SendMetadata", so each is a command run and Run receives
    // it as given.
    StartWithArgs(p, args);
    // One call, because FakePlugin does not override Name, whose default reads GetMetadata().Name.
    EXPECT_EQ(p.metadata_calls, 1);
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0], args);
  }
}

TEST(Start, MetadataAnswerStampsTheSDKVersion) {
  FakePlugin p;
  p.metadata.Name = "x";
  // Set to 9.9.9 to show the answer overwrites it with the current SDK version, expected here as
  // 0.3.0.
  p.metadata.SDKVersion = {9, 9, 9};
  auto answer = MetadataAnswer(p);
  ASSERT_TRUE(answer.has_value());
  EXPECT_NE(answer->find("\"SDKVersion\":{\"Major\":0,\"Minor\":3,\"Build\":0}"), std::string::npos) << *answer;
  EXPECT_EQ(p.metadata_calls, 1);
  EXPECT_TRUE(p.runs.empty());
}

TEST(Start, EncodesEveryMemberCompactly) {
  PluginMetadata m;
  m.Name = "p";
  m.Version = {0, 2, 8};
  m.MinCliVersion = {0, 0, 1};
  m.Namespaces = std::vector<Namespace>{{"", "qi", std::nullopt, "Manage <things> & \"more\"", ""}};
  Command with_flags;
  with_flags.Namespace = "qi";
  with_flags.Name = "a";
  with_flags.Usage = "${COMMAND_NAME} qi a <X>\n\t\\\"Y\\\"\u2028";
  with_flags.Flags = std::vector<Flag>{{"json", "JSON", false, false}, {"memory", "Memory", true, false}};
  with_flags.Hidden = true;
  Command without_flags;
  without_flags.Name = "b";
  without_flags.Alias = "bb";
  // A present but empty list encodes as [], while absent_flags keeps Flags and Aliases nullopt,
  // which encode as null.
  without_flags.Flags = std::vector<Flag>{};
  without_flags.Aliases = std::vector<std::string>{};
  Command absent_flags;
  absent_flags.Name = "c";
  m.Commands = std::vector<Command>{with_flags, without_flags, absent_flags};
  m.DelegateBashCompletion = true;
  auto json = EncodeMetadata(m);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json,
            R"({"Name":"p","Aliases":null,"Version":{"Major":0,"Minor":2,"Build":8},)"
            R"("MinCliVersion":{"Major":0,"Minor":0,"Build":1},)"
            R"("Namespaces":[{"ParentName":"","Name":"qi","Aliases":null,)"
            R"("Description":"Manage \u003cthings\u003e \u0026 \"more\"","Stage":""}],)"
            R"("Commands":[)"
            R"({"Namespace":"qi","Name":"a","Alias":"","Aliases":null,"Description":"",)"
            R"("Usage":"${COMMAND_NAME} qi a \u003cX\u003e\n\t\\\"Y\\\"\u2028",)"
            R"("Flags":[{"Name":"json","Description":"JSON","HasValue":false,"Hidden":false},)"
            R"({"Name":"memory","Description":"Memory","HasValue":true,"Hidden":false}],"Hidden":true,"Stage":""},)"
            R"({"Namespace":"","Name":"b","Alias":"bb","Aliases":[],"Description":"","Usage":"","Flags":[],)"
            R"("Hidden":false,"Stage":""},)"
            R"({"Namespace":"","Name":"c","Alias":"","Aliases":null,"Description":"","Usage":"","Flags":null,)"
            R"("Hidden":false,"Stage":""}],)"
            R"("SDKVersion":{"Major":0,"Minor":0,"Build":0},"DelegateBashCompletion":true})");
}

TEST(Records, NameAndAliases) {
  Command c;
  c.Name = "image";
  c.Alias = "img";
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"image", "img"}));
  // An empty Aliases still falls back to Alias; only a non-empty one replaces it.
  c.Aliases = std::vector<std::string>{};
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"image", "img"}));
  c.Aliases = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"image", "a", "b"}));
  c = Command{};
  c.Name = "key";
  // With neither Alias nor Aliases, only the name remains.
  EXPECT_EQ(c.NameAndAliases(), (std::vector<std::string>{"key"}));

  Namespace n;
  n.Name = "qi";
  EXPECT_EQ(n.NameAndAliases(), (std::vector<std::string>{"qi"}));
  PluginMetadata m;
  m.Name = "p";
  m.Aliases = std::vector<std::string>{"q"};
  EXPECT_EQ(m.NameAndAliases(), (std::vector<std::string>{"p", "q"}));
}

TEST(Records, VersionText) {
  EXPECT_EQ((VersionType{0, 2, 8}).String(), "0.2.8");
  EXPECT_EQ((VersionType{0, 0, 0}).String(), "0.0.0");
  // String does no checking: a negative part prints with its sign.
  EXPECT_EQ((VersionType{10, -1, 3}).String(), "10.-1.3");
}

}  // namespace
}  // namespace qi::sdk::plugin
