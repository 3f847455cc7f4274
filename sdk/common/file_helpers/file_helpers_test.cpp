/*
 * Checks FileExists on a file, a directory, a missing path, a path below a regular file and the
 * empty string, inside a fresh folder under the test temp dir.
 */
#include "sdk/common/file_helpers/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qi::sdk::common::file_helpers {
namespace {

TEST(FileExists, AnyKindOfEntryCounts) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "file_helpers_exists";
  // Removes whatever an earlier run left behind, so every case starts from the same tree.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "file") << "x";

  EXPECT_TRUE(FileExists((dir / "file").string()));
  EXPECT_TRUE(FileExists((dir / "sub").string()));
  EXPECT_FALSE(FileExists((dir / "missing").string()));
  EXPECT_FALSE(FileExists((dir / "file" / "below-a-file").string()));
  EXPECT_FALSE(FileExists(""));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qi::sdk::common::file_helpers
