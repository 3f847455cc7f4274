// The host's metadata request, answered by the built executable.
#include <gtest/gtest.h>

#include "tests/e2e/process.h"

namespace qi::tests::e2e {
namespace {

TEST(Metadata, AnswerIsTheExactCompactJSON) {
  TempDir home;
  // An empty temporary home and no other variables: the answer may rest on no stored
  // configuration.
  auto r = RunProcess(QI_EXECUTABLE, {"SendMetadata"}, {{"VIDIZODE_CONFIG_HOME", home.path()}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), '{');
  EXPECT_EQ(r.out.back(), '}');
  EXPECT_EQ(r.out, ReadFile(QI_E2E_TESTDATA "/metadata.json"));
}

TEST(Metadata, OtherArgumentListsAreNotMetadataRequests) {
  // Wrong case, an extra argument, no argument and a leading space: each must miss the exact
  // match, so the output neither carries the metadata key nor opens like a JSON object.
  const std::vector<std::vector<std::string>> cases = {{"sendmetadata"}, {"SendMetadata", "x"}, {}, {" SendMetadata"}};
  for (const auto& args : cases) {
    TempDir home;
    auto r = RunProcess(QI_EXECUTABLE, args, {{"VIDIZODE_CONFIG_HOME", home.path()}});
    EXPECT_EQ(r.out.find("\"SDKVersion\""), std::string::npos) << testing::PrintToString(args);
    EXPECT_NE(r.out.substr(0, 1), "{") << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace qi::tests::e2e
