#include "sdk/configuration/persistor.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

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
  data.text = "{}";
  EXPECT_FALSE(DiskPersistor(path).Save(data));
  EXPECT_EQ(TestDir::Read(path), "{}");
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A save keeps how an existing file is reached and its mode; a new file is
// made 0600.
TEST(DiskPersistor, SaveKeepsModeAndLinksOfTheFile) {
  struct Case {
    const char* name;
    mode_t mode;        // of the existing file; 0 for none
    bool hard_link;     // a second name "other.json" for the file
    bool symlink;       // config.json is a symbolic link to real/config.json
  };
  const Case cases[] = {
      {"mode 0644", 0644, false, false},
      {"mode 0640", 0640, false, false},
      {"read-only 0400", 0400, false, false},
      {"hard link", 0644, true, false},
      {"symbolic link", 0644, false, true},
      {"new file", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    std::string path = dir / "config.json";
    std::string file = c.symlink ? dir / "real/config.json" : path;
    if (c.mode != 0) {
      dir.Write(c.symlink ? "real/config.json" : "config.json", "{\"old\": \"content that is longer\"}");
      fs::permissions(file, fs::perms(c.mode));
    }
    if (c.hard_link) fs::create_hard_link(file, dir / "other.json");
    if (c.symlink) fs::create_symlink(file, path);

    TextData data;
    data.text = "{\"new\":1}";
    if (auto err = DiskPersistor(path).Save(data)) {
      ADD_FAILURE() << err->message;
      continue;
    }

    EXPECT_EQ(TestDir::Read(path), "{\"new\":1}");
    EXPECT_EQ(TestDir::Mode(file), c.mode != 0 ? static_cast<int>(c.mode) : 0600);
    EXPECT_EQ(fs::is_symlink(path), c.symlink);
    EXPECT_EQ(StatOf(file).st_nlink, c.hard_link ? 2u : 1u);
    if (c.hard_link) {
      EXPECT_EQ(TestDir::Read(dir / "other.json"), "{\"new\":1}");
    }
    EXPECT_EQ(EntryCount(dir.path()), c.hard_link || c.symlink ? 2u : 1u);
  }
}

// Runs save as uid:gid: in a forked child that drops to them when the test
// runs as root, else in this process when they are ours. The child's
// failure text comes back through a pipe.
std::optional<std::string> SaveAs(uid_t uid, gid_t gid, const std::string& path, const std::string& text) {
  auto save = [&]() -> std::optional<std::string> {
    TextData data;
    data.text = text;
    if (auto err = DiskPersistor(path).Save(data)) return err->message;
    return std::nullopt;
  };
  if (::geteuid() != 0) {
    if (uid != ::geteuid() || gid != ::getegid()) return "cannot run as another user";
    return save();
  }
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(fds[0]);
    std::string out;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
      out = "cannot drop to another user";
    } else if (auto msg = save()) {
      out = *msg;
    }
    if (!out.empty() && ::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
    ::_exit(out.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return out.empty() ? "save failed" : out;
}

// When a rename cannot keep the file as it was, the file is rewritten in
// place: its directory cannot be written (no temporary file can be made there)
// or its owner is not the saver (the temporary file could not be given it).
TEST(DiskPersistor, SaveRewritesInPlaceWhenARenameCannotKeepTheFile) {
  const bool root = ::geteuid() == 0;
  const uid_t saver_uid = root ? 12345 : ::geteuid();
  const gid_t saver_gid = root ? 12345 : ::getegid();
  struct Case {
    const char* name;
    mode_t dir_mode;
    bool owned_by_saver;  // else by root:root, so only as root
    mode_t file_mode;
  };
  const Case cases[] = {
      {"directory not writable", 0555, true, 0644},
      {"owner cannot be kept", 0777, false, 0666},
  };
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.owned_by_saver && !root) {
      skipped += skipped.empty() ? c.name : std::string(", ") + c.name;
      continue;
    }
    TestDir top;
    fs::permissions(top.path(), fs::perms(0755));  // the saver reaches into it
    std::string dir = top / "home";
    std::string path = top.Write("home/config.json", "{\"old\": \"content that is longer\"}");
    fs::permissions(path, fs::perms(c.file_mode));
    uid_t uid = c.owned_by_saver ? saver_uid : 0;
    gid_t gid = c.owned_by_saver ? saver_gid : 0;
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    fs::permissions(dir, fs::perms(c.dir_mode));

    auto err = SaveAs(saver_uid, saver_gid, path, "{\"new\":1}");
    fs::permissions(dir, fs::perms(0700));  // so the test directory can be removed
    if (err) {
      ADD_FAILURE() << *err;
      continue;
    }

    EXPECT_EQ(TestDir::Read(path), "{\"new\":1}");
    struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
    EXPECT_EQ(st.st_mode & 07777, c.file_mode);
    EXPECT_EQ(EntryCount(dir), 1u);
  }
  if (!skipped.empty()) GTEST_SKIP() << "not run (a file of another owner needs root to be made): " << skipped;
}

// Root saving a user's file (a command run under sudo) leaves it the user's.
TEST(DiskPersistor, SaveAsRootKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  TestDir dir;
  std::string path = dir.Write("config.json", "{}");
  fs::permissions(path, fs::perms(0644));
  ASSERT_EQ(::chown(path.c_str(), 12345, 12345), 0);
  TextData data;
  data.text = "{\"new\":1}";
  auto err = DiskPersistor(path).Save(data);
  ASSERT_FALSE(err) << err->message;
  EXPECT_EQ(TestDir::Read(path), "{\"new\":1}");
  struct stat st = StatOf(path);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12345u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

}  // namespace
}  // namespace qi::sdk::configuration
