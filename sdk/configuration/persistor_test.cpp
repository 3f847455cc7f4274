#include "sdk/configuration/persistor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration {
namespace {

using common::file_helpers::TestDir;
namespace fs = std::filesystem;

// A record whose text is held as it is; it accepts only texts starting "{".
struct TextData : DataInterface {
  std::string text = "{\"default\": true}";
  std::optional<Error> Marshal(std::string& out) override {
    out = text;
    return std::nullopt;
  }
  std::optional<Error> Unmarshal(std::string_view bytes) override {
    if (bytes.empty() || bytes[0] != '{') return Error{"bad"};
    text = bytes;
    return std::nullopt;
  }
};

size_t EntryCount(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(DiskPersistor, LoadOfMissingFileCreatesDirectoriesAndFile) {
  TestDir dir;
  std::string path = dir / "a/b/config.json";
  DiskPersistor p(path);
  EXPECT_FALSE(p.Exists());
  TextData data;
  LoadResult r = p.Load(data);
  EXPECT_FALSE(r.error);
  EXPECT_TRUE(r.written);
  EXPECT_TRUE(p.Exists());
  EXPECT_EQ(TestDir::Read(path), "{\"default\": true}");
  EXPECT_EQ(TestDir::Mode(path), 0600);
  EXPECT_EQ(TestDir::Mode(dir / "a"), 0700);
  EXPECT_EQ(TestDir::Mode(dir / "a/b"), 0700);
}

TEST(DiskPersistor, LoadReadsADecodableFile) {
  TestDir dir;
  std::string path = dir.Write("config.json", "{\"x\":1}");
  TextData data;
  LoadResult r = DiskPersistor(path).Load(data);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.undecodable);
  EXPECT_EQ(data.text, "{\"x\":1}");
}

TEST(DiskPersistor, UndecodableFileIsReplacedOrKeptAsAsked) {
  for (Undecodable policy : {Undecodable::kReplace, Undecodable::kKeep}) {
    TestDir dir;
    std::string path = dir.Write("config.json", "not json");
    TextData data;
    LoadResult r = DiskPersistor(path, policy).Load(data);
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.undecodable);
    EXPECT_EQ(r.written, policy == Undecodable::kReplace);
    EXPECT_EQ(TestDir::Read(path), policy == Undecodable::kReplace ? "{\"default\": true}" : "not json");
  }
}

TEST(DiskPersistor, UnreadableOrUnwritablePlacesAreErrors) {
  TestDir dir;
  // A directory where the file should be.
  fs::create_directories(dir / "config.json");
  TextData data;
  LoadResult r = DiskPersistor(dir / "config.json").Load(data);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->message, "read " + (dir / "config.json") + ": is a directory");
  EXPECT_FALSE(r.written);
  auto save = DiskPersistor(dir / "config.json").Save(data);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->message, "write " + (dir / "config.json") + ": is a directory");

  // A file where the directory should be.
  dir.Write("plain", "x");
  r = DiskPersistor(dir / "plain/config.json").Load(data);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->message, "mkdir " + (dir / "plain") + ": not a directory");
  EXPECT_EQ(TestDir::Read(dir / "plain"), "x");
}

TEST(DiskPersistor, SaveNeitherCreatesDirectoriesNorLeavesTemporaryFiles) {
  TestDir dir;
  TextData data;
  auto err = DiskPersistor(dir / "gone/config.json").Save(data);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->message, "open " + (dir / "gone/config.json") + ": no such file or directory");
  EXPECT_FALSE(fs::exists(dir / "gone"));

  std::string path = dir.Write("config.json", "old content that is longer");
  fs::permissions(path, fs::perms(0644));
  data.text = "{}";
  EXPECT_FALSE(DiskPersistor(path).Save(data));
  EXPECT_EQ(TestDir::Read(path), "{}");
  EXPECT_EQ(TestDir::Mode(path), 0600);
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(DiskPersistor, SaveWritesThroughASymbolicLink) {
  TestDir dir;
  std::string real = dir.Write("real/config.json", "{}");
  fs::create_directories(dir / "home");
  fs::create_symlink(real, dir / "home/config.json");
  TextData data;
  data.text = "{\"new\":1}";
  EXPECT_FALSE(DiskPersistor(dir / "home/config.json").Save(data));
  EXPECT_TRUE(fs::is_symlink(dir / "home/config.json"));
  EXPECT_EQ(TestDir::Read(real), "{\"new\":1}");
}

}  // namespace
}  // namespace qi::sdk::configuration
