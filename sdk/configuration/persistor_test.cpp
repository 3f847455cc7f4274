#include "sdk/configuration/persistor.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "sdk/common/file_helpers/lock_holder.h"
#include "sdk/common/file_helpers/test_dir.h"
#include "sdk/common/processes/processes.h"
#include "sdk/configuration/file_lock.h"

namespace qi::sdk::configuration {
namespace {

using common::file_helpers::TestDir;
namespace fs = std::filesystem;

// A wait keeps its path by reference: a temporary, gone before the wait, is
// refused.
static_assert(std::is_constructible_v<BoundedWait, const std::string&>);
static_assert(!std::is_constructible_v<BoundedWait, std::string>);
static_assert(!std::is_constructible_v<BoundedWait, const char*>);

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

// The path as the failure texts show it: control characters as text.
std::string Shown(const std::string& path) {
  std::string out;
  for (char c : path) {
    out += c == '\x1b' ? "\\x1b" : c == '\a' ? "\\x07" : c == '\n' ? "\\n" : std::string(1, c);
  }
  return out;
}

// The failure texts name the path, its control characters shown as text:
// they reach the terminal as they stand.
TEST(DiskPersistor, UnreadableOrUnwritablePlacesAreErrors) {
  for (const std::string folder : {"home", "home\x1b]0;title\a\n"}) {
    SCOPED_TRACE(Shown(folder));
    TestDir top;
    const std::string dir = top / folder;
    // A directory where the file should be.
    fs::create_directories(dir + "/config.json");
    TextData data;
    LoadResult r = DiskPersistor(dir + "/config.json").Load(data);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "read " + Shown(dir + "/config.json") + ": is a directory");
    EXPECT_FALSE(r.written);
    auto save = DiskPersistor(dir + "/config.json").Save(data);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->message, "write " + Shown(dir + "/config.json") + ": is a directory");

    // A file where the directory should be.
    top.Write(folder + "/plain", "x");
    r = DiskPersistor(dir + "/plain/config.json").Load(data);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "mkdir " + Shown(dir + "/plain") + ": not a directory");
    EXPECT_EQ(TestDir::Read(dir + "/plain"), "x");
  }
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

// Saves text to path through a DiskPersistor: the failure text, if any.
std::optional<std::string> Save(const std::string& path, const std::string& text) {
  TextData data;
  data.text = text;
  if (auto err = DiskPersistor(path).Save(data)) return err->message;
  return std::nullopt;
}

// Runs body in a forked child and gives the text it returns; test assertions
// do not reach back from a child, so the child reports what it saw in that
// text and the test compares it.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "fork failed";
  }
  if (pid == 0) {
    ::close(fds[0]);
    std::string out;
    try {  // nothing may leave the child but through _exit
      out = body();
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
    }
    if (!out.empty() && ::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child failed)";
  return out;
}

// Runs the save as uid:gid: in a forked child that drops to them when the
// test runs as root, else in this process when they are ours.
std::optional<std::string> SaveAs(uid_t uid, gid_t gid, const std::string& path, const std::string& text) {
  if (::geteuid() != 0) {
    if (uid != ::geteuid() || gid != ::getegid()) return "cannot run as another user";
    return Save(path, text);
  }
  std::string out = InChild([&]() -> std::string {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
      return "cannot drop to another user";
    }
    return Save(path, text).value_or("");
  });
  if (out.empty()) return std::nullopt;
  return out;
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

// A file its owner made read-only is not rewritten: the save fails as a write
// into it would and the file stays as it was. Root may write any file; its
// save keeps the file's mode.
TEST(DiskPersistor, SaveIntoAReadOnlyFile) {
  const bool root = ::geteuid() == 0;
  const uid_t saver_uid = root ? 12345 : ::geteuid();
  const gid_t saver_gid = root ? 12345 : ::getegid();
  const std::string old_text = "{\"old\": \"content\"}";
  TestDir top;
  fs::permissions(top.path(), fs::perms(0755));  // the saver reaches into it
  std::string dir = top / "home";
  std::string path = top.Write("home/config.json", old_text);
  ASSERT_EQ(::chown(dir.c_str(), saver_uid, saver_gid), 0);
  ASSERT_EQ(::chown(path.c_str(), saver_uid, saver_gid), 0);
  fs::permissions(path, fs::perms(0400));

  auto err = SaveAs(saver_uid, saver_gid, path, "{\"new\":1}");
  EXPECT_EQ(err, "open " + path + ": permission denied");
  EXPECT_EQ(TestDir::Read(path), old_text);
  EXPECT_EQ(TestDir::Mode(path), 0400);
  EXPECT_EQ(EntryCount(dir), 1u);

  if (!root) GTEST_SKIP() << "root's save is not tried: the test does not run as root";
  EXPECT_EQ(Save(path, "{\"new\":1}"), std::nullopt);
  EXPECT_EQ(TestDir::Read(path), "{\"new\":1}");
  struct stat st = StatOf(path);
  EXPECT_EQ(st.st_uid, saver_uid);
  EXPECT_EQ(st.st_mode & 07777, 0400u);
  EXPECT_EQ(EntryCount(dir), 1u);
}

// A save through a link whose target does not exist makes the target (mode
// 0600) and keeps the link; a loop of links fails as an open would.
TEST(DiskPersistor, SaveThroughADanglingLinkMakesItsTarget) {
  struct Link {
    const char* name;
    const char* value;  // "@" stands for the test directory
  };
  struct Case {
    const char* name;
    std::vector<Link> links;  // config.json first
    const char* target;       // the file the save makes; nullptr for none
  };
  const Case cases[] = {
      {"absolute link", {{"config.json", "@/real/config.json"}}, "real/config.json"},
      {"relative link", {{"config.json", "real/config.json"}}, "real/config.json"},
      {"chain of links", {{"config.json", "real/link"}, {"real/link", "../real/config.json"}}, "real/config.json"},
      {"link to itself", {{"config.json", "config.json"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    fs::create_directory(dir / "real");
    for (const Link& link : c.links) {
      std::string value = link.value;
      if (value[0] == '@') value = dir.path() + value.substr(1);
      fs::create_symlink(value, dir / link.name);
    }
    std::string path = dir / "config.json";
    auto err = Save(path, "{\"new\":1}");

    for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.name)) << link.name;
    size_t made = 0;
    if (c.target != nullptr) {
      EXPECT_EQ(err, std::nullopt);
      EXPECT_TRUE(S_ISREG(StatOf(dir / c.target).st_mode));
      EXPECT_EQ(TestDir::Read(dir / c.target), "{\"new\":1}");
      EXPECT_EQ(TestDir::Mode(dir / c.target), 0600);
      made = 1;
    } else {
      EXPECT_EQ(err, "open " + path + ": too many levels of symbolic links");
    }
    EXPECT_EQ(EntryCount(dir.path()) + EntryCount(dir / "real"), c.links.size() + 1 + made);
  }
}

// Only a regular file is ever replaced. Through a link to a FIFO or a socket
// the save writes into it as a write would, or fails at once with the file
// system's error (a FIFO without a reader does not make it wait); the FIFO or
// socket and the link stay.
TEST(DiskPersistor, SaveWritesIntoAFifoOrSocketAndNeverReplacesIt) {
  enum class Kind { kFifo, kFifoWithReader, kSocket };
  struct Case {
    const char* name;
    Kind kind;
    const char* error;  // the reason the save fails with; nullptr when it succeeds
  };
  const Case cases[] = {
      {"FIFO without a reader", Kind::kFifo, "no such device or address"},
      {"FIFO with a reader", Kind::kFifoWithReader, nullptr},
      {"socket", Kind::kSocket, "no such device or address"},
  };
  const std::string text = "{\"new\":1}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    std::string node = dir / "node";
    int held = -1;  // the FIFO's read end or the socket
    if (c.kind == Kind::kSocket) {
      held = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      ASSERT_LT(node.size(), sizeof addr.sun_path);
      std::memcpy(addr.sun_path, node.c_str(), node.size() + 1);
      ASSERT_EQ(::bind(held, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    } else {
      ASSERT_EQ(::mkfifo(node.c_str(), 0600), 0);
      if (c.kind == Kind::kFifoWithReader) held = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    std::string path = dir / "config.json";
    fs::create_symlink("node", path);

    auto err = Save(path, text);
    if (c.error != nullptr) {
      EXPECT_EQ(err, "open " + path + ": " + c.error);
    } else {
      EXPECT_EQ(err, std::nullopt);
      char buf[64] = {};
      EXPECT_EQ(::read(held, buf, sizeof buf), static_cast<ssize_t>(text.size()));
      EXPECT_EQ(std::string(buf), text);
    }
    EXPECT_EQ(StatOf(node).st_mode & S_IFMT, c.kind == Kind::kSocket ? S_IFSOCK : S_IFIFO);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(EntryCount(dir.path()), 2u);
    if (held >= 0) ::close(held);
  }
}

// A JSON text of exactly size bytes (9 or more).
std::string JsonText(size_t size) { return "{\"k\": \"" + std::string(size - 9, 'a') + "\"}"; }

// What a save to path left: its failure text (the path in it as "@") or
// "saved", then whether the file holds the old text, the new text or neither.
std::string Outcome(std::optional<std::string> err, const std::string& path, const std::string& old_text,
                    const std::string& new_text) {
  if (size_t at = err ? err->find(path) : std::string::npos; at != std::string::npos) {
    err->replace(at, path.size(), "@");
  }
  std::string now = TestDir::Read(path);
  std::string held = now == old_text   ? "old text"
                     : now == new_text ? "new text"
                                       : "neither text (" + std::to_string(now.size()) + " bytes)";
  return err.value_or("saved") + "; " + held;
}

constexpr std::string_view kCannotMount = "cannot mount a file system of the test's own: ";

// Runs body in a forked child with a mount namespace of its own, in which a
// fresh tmpfs with the given options is mounted on the directory body gets:
// its mounts are seen by nobody else and go with the child, so nothing of the
// machine is at stake. Needs root; else the text starts with kCannotMount and
// says why.
std::string OnPrivateTmpfs(const std::string& options, const std::function<std::string(const std::string&)>& body) {
  if (::geteuid() != 0) return std::string(kCannotMount) + "the test does not run as root";
  TestDir top;
  const std::string dir = top / "fs";
  fs::create_directory(dir);
  return InChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return std::string(kCannotMount) + std::strerror(errno);
    }
    return body(dir);
  });
}

// Uses up the blocks and then the inodes of the file system that holds dir.
void FillUp(const std::string& dir) {
  int fd = ::open((dir + "/.blocks").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  char block[4096] = {};
  while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
  }
  if (fd >= 0) ::close(fd);
  for (int i = 0; i < 10000; ++i) {
    fd = ::open((dir + "/.inode" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) break;
    ::close(fd);
  }
}

// A full file system fails the save and leaves the file as it was, whether the
// text would go to a new file (no inode is left for it) or into the file itself
// (it has another name) and needs a block more than the file has. A text that
// fits the blocks the file has is still saved in place.
TEST(DiskPersistor, SaveOnAFullFileSystemKeepsTheFile) {
  struct Case {
    const char* name;
    bool hard_link;
    size_t new_size;  // the old text has 3,999 bytes
    const char* outcome;
  };
  const Case cases[] = {
      {"one name", false, 6000, "open @: no space left on device; old text"},
      {"other names", true, 6000, "write @: no space left on device; old text"},
      {"other names, the text fits the file's blocks", true, 4090, "saved; new text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = OnPrivateTmpfs("size=64k,nr_inodes=32", [&](const std::string& dir) -> std::string {
      const std::string path = dir + "/config.json";
      const std::string old_text = JsonText(3999);
      const std::string new_text = JsonText(c.new_size);
      std::ofstream(path, std::ios::binary) << old_text;
      if (c.hard_link && ::link(path.c_str(), (dir + "/other.json").c_str()) != 0) return "link failed";
      FillUp(dir);
      size_t entries = EntryCount(dir);
      std::string outcome = Outcome(Save(path, new_text), path, old_text, new_text);
      if (EntryCount(dir) != entries) outcome += "; entries added or removed";
      return outcome;
    });
    if (out.starts_with(kCannotMount)) GTEST_SKIP() << out;
    EXPECT_EQ(out, c.outcome);
  }
}

// A file that is a mount point of its own (a file bound into a container)
// cannot be replaced by a rename and is rewritten in place, also where its
// directory is read-only. On a read-only file system the save fails and the
// file stays as it was.
TEST(DiskPersistor, SaveIntoAMountedFile) {
  enum class Kind { kBoundOverItself, kWritableInReadOnlyDirectory, kReadOnly };
  struct Case {
    const char* name;
    Kind kind;
    const char* outcome;
  };
  const Case cases[] = {
      {"file bound over itself", Kind::kBoundOverItself, "saved; new text"},
      {"writable file in a read-only directory", Kind::kWritableInReadOnlyDirectory, "saved; new text"},
      {"read-only file system", Kind::kReadOnly, "open @: read-only file system; old text"},
  };
  const std::string old_text = "{\"old\": \"content that is longer\"}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = OnPrivateTmpfs("", [&](const std::string& dir) -> std::string {
      // rw/config.json, seen read-only as ro/config.json unless bound over itself
      const std::string rw = dir + "/rw", ro = dir + "/ro";
      const std::string file = rw + "/config.json";
      const std::string path = c.kind == Kind::kBoundOverItself ? file : ro + "/config.json";
      fs::create_directory(rw);
      fs::create_directory(ro);
      std::ofstream(file, std::ios::binary) << old_text;
      bool ok = true;
      if (c.kind == Kind::kBoundOverItself) {
        ok = ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
      } else {
        ok = ::mount(rw.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (ok && c.kind == Kind::kWritableInReadOnlyDirectory) {
          ok = ::mount(file.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        }
      }
      if (!ok) return std::string("mount: ") + std::strerror(errno);
      std::string outcome = Outcome(Save(path, "{\"new\":1}"), path, old_text, "{\"new\":1}");
      if (EntryCount(rw) != 1) outcome += "; entries added or removed";
      return outcome;
    });
    if (out.starts_with(kCannotMount)) GTEST_SKIP() << out;
    EXPECT_EQ(out, c.outcome);
  }
}

// A link to a device node is written through and the node stays: the null
// device's numbers on a file system of the test's own, so that the machine's
// devices are never at stake.
TEST(DiskPersistor, SaveWritesThroughALinkToADevice) {
  std::string out = OnPrivateTmpfs("", [](const std::string& dir) -> std::string {
    const std::string node = dir + "/null";
    const std::string path = dir + "/config.json";
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
      return std::string("mknod: ") + std::strerror(errno);
    }
    fs::create_symlink("null", path);
    std::string outcome = Save(path, "{\"new\":1}").value_or("saved");
    struct stat st {};
    bool device = ::lstat(node.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == ::makedev(1, 3);
    outcome += device ? "; the device stays" : "; the device is gone";
    outcome += fs::is_symlink(path) ? "; the link stays" : "; the link is gone";
    return outcome;
  });
  if (out.starts_with(kCannotMount)) GTEST_SKIP() << out;
  EXPECT_EQ(out, "saved; the device stays; the link stays");
}

// Runs body on a file that is rewritten in place and holds "{}": it has
// another name, or (root only) it is bound over itself on a file system of the
// test's own.
std::string OnAFileRewrittenInPlace(bool bound, const std::function<std::string(const std::string& path)>& body) {
  if (bound) {
    return OnPrivateTmpfs("", [&](const std::string& dir) -> std::string {
      const std::string path = dir + "/config.json";
      std::ofstream(path, std::ios::binary) << "{}";
      if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return std::string("mount: ") + std::strerror(errno);
      }
      return body(path);
    });
  }
  TestDir dir;
  const std::string path = dir.Write("config.json", "{}");
  fs::create_hard_link(path, dir / "other.json");
  return body(path);
}

// The process's lock rules for the life of one test: the given bound, the
// line said at once, and kept instead of written.
class ShortLockWaits {
 public:
  explicit ShortLockWaits(std::chrono::milliseconds bound) : saved_(LockWaitRules()) {
    LockWaitRules() = LockWait{bound, std::chrono::milliseconds(0), [this](const std::string& line) {
                                 std::lock_guard lock(mu_);
                                 lines_.push_back(line);
                               }};
  }
  ~ShortLockWaits() { LockWaitRules() = saved_; }
  ShortLockWaits(const ShortLockWaits&) = delete;
  ShortLockWaits& operator=(const ShortLockWaits&) = delete;

  std::vector<std::string> lines() {
    std::lock_guard lock(mu_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mu_);
    lines_.clear();
  }

 private:
  LockWait saved_;
  std::mutex mu_;
  std::vector<std::string> lines_;
};

// A save into a file rewritten in place waits while another save holds the
// file's lock (here the test stands for a save in the middle of its write),
// touches nothing meanwhile, and then writes its text whole: two saves never
// mix. The test follows the waiting save by the line it says, so it does not
// depend on timing.
TEST(DiskPersistor, SaveIntoAFileRewrittenInPlaceWaitsForTheLock) {
  for (bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "file bound over itself" : "other names");
    std::string out = OnAFileRewrittenInPlace(bound, [](const std::string& path) -> std::string {
      ShortLockWaits waits(std::chrono::seconds(60));
      int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return "cannot lock the file";
      std::atomic<bool> done = false;
      std::optional<std::string> err;
      std::thread saver([&] {
        err = Save(path, "{\"new\":1}");
        done = true;
      });
      // Until the save waits for the lock or ends without it; 10 s at most
      // so that a fault cannot hang the test.
      std::string outcome = "neither waited nor ended";
      for (int i = 0; i < 10000; ++i) {
        if (!waits.lines().empty()) {
          outcome = "waited";
          break;
        }
        if (done) {
          outcome = "did not wait";
          break;
        }
        ::usleep(1000);
      }
      outcome += TestDir::Read(path) == "{}" ? "; untouched meanwhile" : "; changed meanwhile";
      ::close(fd);  // the lock goes with it
      saver.join();
      return outcome + "; " + Outcome(err, path, "{}", "{\"new\":1}");
    });
    if (out.starts_with(kCannotMount)) GTEST_SKIP() << out;
    EXPECT_EQ(out, "waited; untouched meanwhile; saved; new text");
  }
}

// How another process holds a file: a flock or a lease of the given type.
struct Hold {
  bool lease;
  int how;  // LOCK_SH, LOCK_EX; F_RDLCK, F_WRLCK
};

using common::file_helpers::LockHolder;

// The holder of h on path, 30 s at most.
std::unique_ptr<LockHolder> HolderOf(const std::string& path, Hold h) {
  const auto at_most = std::chrono::seconds(30);
  if (h.lease) return std::make_unique<LockHolder>(path, LockHolder::Lease{h.how}, at_most);
  return std::make_unique<LockHolder>(path, h.how, at_most);
}

// Why a test of leases cannot run; empty when the holder has its lease. A
// lease needs the file's owner or CAP_LEASE, and a file system that grants
// leases.
std::string NoLease(const LockHolder& holder) {
  if (holder.held()) return "";
  return std::string("no lease can be taken here (F_SETLEASE: ") + std::strerror(holder.error()) + ")";
}

// A read or save of path through a DiskPersistor, text {"new":1}: "read",
// "saved" or its failure text, path in it as @ and the holder as HOLDER.
std::string Attempt(const std::string& path, bool save, const std::string& holder) {
  TextData data;
  data.text = "{\"new\":1}";
  DiskPersistor persistor(path, Undecodable::kKeep);
  std::optional<Error> err = save ? persistor.Save(data) : persistor.Load(data).error;
  if (!err) return save ? "saved" : "read";
  std::string text = err->message;
  if (size_t at = text.find(path); at != std::string::npos) text.replace(at, path.size(), "@");
  if (size_t at = text.find(holder); at != std::string::npos) text.replace(at, holder.size(), "HOLDER");
  return text;
}

// Another process keeps a lock or a lease past the bound: the read or the
// save fails naming the file and the holder, and leaves the file as it was,
// after one line that says what it waits for. Locks or leases that do not
// keep the read or save out are not waited for. A file given up once is not
// waited for again: it is tried once.
TEST(DiskPersistor, LockOrLeaseKeptPastTheBoundFailsNamingItsHolder) {
  struct Case {
    const char* name;
    Hold held;        // the other process's lock or lease
    bool save;        // a save, else a read
    bool hard_link;   // the file has another name: a save rewrites it in place
    const char* outcome;
  };
  const Case cases[] = {
      {"read during a rewrite", {false, LOCK_EX}, false, false, "read @: locked by HOLDER; gave up after 0.3 s"},
      {"rewrite during a read", {false, LOCK_SH}, true, true, "write @: locked by HOLDER; gave up after 0.3 s"},
      {"read during a read", {false, LOCK_SH}, false, false, "read"},
      {"save by renaming during a read", {false, LOCK_SH}, true, false, "saved"},
      {"read during a write lease", {true, F_WRLCK}, false, false, "read @: leased by HOLDER; gave up after 0.3 s"},
      {"save during a read lease", {true, F_RDLCK}, true, false, "write @: leased by HOLDER; gave up after 0.3 s"},
      {"rewrite during a write lease", {true, F_WRLCK}, true, true, "write @: leased by HOLDER; gave up after 0.3 s"},
      {"read during a read lease", {true, F_RDLCK}, false, false, "read"},
  };
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    const std::string path = dir.Write("config.json", "{\"old\":1}");
    if (c.hard_link) fs::create_hard_link(path, dir / "other.json");
    ShortLockWaits waits(std::chrono::milliseconds(300));
    std::unique_ptr<LockHolder> holder = HolderOf(path, c.held);
    if (c.held.lease && !NoLease(*holder).empty()) {
      skipped = NoLease(*holder);
      continue;
    }
    ASSERT_TRUE(holder->held());
    const std::string holder_text = common::processes::Describe(holder->pid());
    const bool waits_out = c.outcome != std::string("saved") && c.outcome != std::string("read");
    EXPECT_EQ(Attempt(path, c.save, holder_text), c.outcome);
    if (waits_out) {
      const std::string verb = c.held.lease ? ", leased by " : ", locked by ";
      EXPECT_EQ(waits.lines(), std::vector<std::string>{"waiting for " + path + verb + holder_text +
                                                       ", for at most 0.3 s"});
      EXPECT_EQ(Attempt(path, c.save, holder_text), c.outcome);
      EXPECT_EQ(waits.lines().size(), 1u) << "waited again";
    } else {
      EXPECT_TRUE(waits.lines().empty());
    }
    holder->Release();  // before the file is read here: a write lease keeps this read out too
    EXPECT_EQ(TestDir::Read(path), waits_out || !c.save ? "{\"old\":1}" : "{\"new\":1}");
    EXPECT_EQ(Attempt(path, c.save, holder_text), c.save ? "saved" : "read") << "the holder has gone";
  }
  if (!skipped.empty()) GTEST_SKIP() << "the lease cases did not run: " << skipped;
}

// Follows a read or save of path started on another thread until its
// waiting line is said (the line comes at the first wait), then runs then()
// and gives the outcome of the read or save.
std::string AttemptUntilItWaits(ShortLockWaits& waits, const std::string& path, bool save, const std::string& holder,
                                const std::function<void()>& then) {
  std::atomic<bool> done = false;
  std::string outcome;
  std::thread attempt([&] {
    outcome = Attempt(path, save, holder);
    done = true;
  });
  // 10 s at most, so that a fault cannot hang the test.
  for (int i = 0; i < 10000 && waits.lines().empty() && !done; ++i) ::usleep(1000);
  const std::string waited = waits.lines().empty() ? "did not wait; " : "";
  then();
  attempt.join();
  return waited + outcome;
}

// A lease let go while a read or a save waits for it lets the read or save
// go on; the save writes its text.
TEST(DiskPersistor, LeaseLetGoInTimeLetsTheReadOrSaveGoOn) {
  struct Case {
    const char* name;
    int lease;
    bool save;
  };
  const Case cases[] = {
      {"read during a write lease", F_WRLCK, false},
      {"save during a read lease", F_RDLCK, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    const std::string path = dir.Write("config.json", "{\"old\":1}");
    ShortLockWaits waits(std::chrono::seconds(60));
    LockHolder holder(path, LockHolder::Lease{c.lease}, std::chrono::seconds(30));
    if (!holder.held()) GTEST_SKIP() << NoLease(holder);
    const std::string holder_text = common::processes::Describe(holder.pid());
    EXPECT_EQ(AttemptUntilItWaits(waits, path, c.save, holder_text, [&] { holder.Release(); }),
              c.save ? "saved" : "read");
    EXPECT_EQ(waits.lines(), std::vector<std::string>{"waiting for " + path + ", leased by " + holder_text +
                                                     ", for at most 60 s"});
    EXPECT_EQ(TestDir::Read(path), c.save ? "{\"new\":1}" : "{\"old\":1}");
  }
}

// The waits of one save share one bound and one line: a save that has waited
// for a lease at the open goes on to wait for the lock only for what is left
// of the bound, without a second line.
TEST(DiskPersistor, WaitsOfOneSaveShareOneBoundAndOneLine) {
  TestDir dir;
  const std::string path = dir.Write("config.json", "{\"old\":1}");
  fs::create_hard_link(path, dir / "other.json");  // rewritten in place, under the lock
  ShortLockWaits waits(std::chrono::seconds(3));
  LockHolder lease(path, LockHolder::Lease{F_RDLCK}, std::chrono::seconds(30));
  if (!lease.held()) GTEST_SKIP() << NoLease(lease);
  LockHolder lock(path, LOCK_SH, std::chrono::seconds(30));
  ASSERT_TRUE(lock.held());
  const std::string lease_text = common::processes::Describe(lease.pid());
  const std::string lock_text = common::processes::Describe(lock.pid());
  const auto start = std::chrono::steady_clock::now();
  // The lease goes after 2 s of the 3: a bound of its own for the lock would
  // make the save end after 5 s.
  std::string outcome = AttemptUntilItWaits(waits, path, true, lock_text, [&] {
    std::this_thread::sleep_until(start + std::chrono::seconds(2));
    lease.Release();
  });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome, "write @: locked by HOLDER; gave up after 3 s");
  EXPECT_LT(took, std::chrono::milliseconds(4500));
  EXPECT_EQ(waits.lines(), std::vector<std::string>{"waiting for " + path + ", leased by " + lease_text +
                                                   ", for at most 3 s"});
  lock.Release();
  EXPECT_EQ(TestDir::Read(path), "{\"old\":1}");
}

// A file that never ends fails the read at 16 MiB; a FIFO's open never waits
// for a writer, and a writer that writes nothing, or does not finish, is
// waited for as a lock is: within the bound, with one line, and once in the
// process.
TEST(DiskPersistor, ReadsOfFilesWithoutEndAreBounded) {
  ShortLockWaits waits(std::chrono::milliseconds(300));
  TestDir dir;
  TextData data;

  fs::create_symlink("/dev/zero", dir / "zero.json");
  LoadResult r = DiskPersistor(dir / "zero.json", Undecodable::kKeep).Load(data);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->message, "read " + (dir / "zero.json") + ": the file is larger than 16 MiB");

  const std::string fifo = dir / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  r = DiskPersistor(fifo, Undecodable::kKeep).Load(data);
  EXPECT_FALSE(r.error) << "no writer: read as empty";
  EXPECT_TRUE(r.undecodable);
  EXPECT_TRUE(waits.lines().empty());

  struct Case {
    const char* name;
    const char* written;  // by the writer, which then neither writes more nor ends
    const char* error;
  };
  const Case cases[] = {
      {"writer that writes nothing", "", "nothing was written into it for 0.3 s"},
      {"writer that does not finish", "{\"x\":", "its writer began but did not finish within 0.3 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".json");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string written = c.written;
    const std::vector<std::string> line{"waiting for " + path + " to be written, for at most 0.3 s"};
    ASSERT_EQ(::write(writer, written.data(), written.size()), static_cast<ssize_t>(written.size()));
    r = DiskPersistor(path, Undecodable::kKeep).Load(data);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "read " + path + ": " + c.error);
    EXPECT_EQ(waits.lines(), line);
    // Given up: tried once, not waited for again.
    r = DiskPersistor(path, Undecodable::kKeep).Load(data);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "read " + path + ": nothing was written into it for 0.3 s");
    EXPECT_EQ(waits.lines(), line);
    ::close(writer);
    waits.Clear();
  }
}

// A save into a FIFO whose reader keeps it open waits for the reader to read,
// within the bound and with one line: a reader that reads the whole text in
// time lets the save finish; one that reads nothing, or stops part way,
// fails the save naming the file, which is then not waited for again; one
// that closes the FIFO part way fails it at once ("broken pipe"). The text
// is far more than a pipe holds, so the save waits whatever the reader does;
// the test follows it by its line, so it does not depend on timing.
TEST(DiskPersistor, SaveIntoAFifoWaitsForItsReaderWithinTheBound) {
  using std::chrono::milliseconds;
  // As the program does: a write into a pipe whose reader went fails with
  // EPIPE instead of ending the process.
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &before), 0);
  struct RestoreSigpipe {
    const struct sigaction& before;
    ~RestoreSigpipe() { ::sigaction(SIGPIPE, &before, nullptr); }
  } restore{before};
  const std::string text = JsonText(size_t{1} << 20);  // a pipe holds 64 KiB unless told otherwise
  struct Case {
    const char* name;
    milliseconds bound;
    const char* bound_shown;
    size_t read;          // by the reader once the save waits; then it reads no more
    bool closes;          // the reader closes the FIFO once it has read
    const char* outcome;  // "saved", or the reason the save fails with
  };
  const Case cases[] = {
      {"reader that never reads", milliseconds(300), "0.3 s", 0, false, "nothing was read from it for 0.3 s"},
      {"reader that stops part way", milliseconds(2000), "2 s", 100 << 10, false,
       "its reader began but did not finish within 2 s"},
      {"reader that closes part way", milliseconds(60000), "60 s", 100 << 10, true, "broken pipe"},
      {"reader that reads everything", milliseconds(60000), "60 s", text.size(), false, "saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    const std::string path = dir / "config.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ShortLockWaits waits(c.bound);
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> done = false;
    std::chrono::steady_clock::duration took{};
    std::optional<std::string> err;
    std::thread saver([&] {
      err = Save(path, text);
      took = std::chrono::steady_clock::now() - start;
      done = true;
    });
    // Reads what the save writes until got holds n bytes or the save has
    // closed the FIFO; 10 s at most, so that a fault cannot hang the test.
    std::string got;
    auto read_up_to = [&](size_t n) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      char buf[65536];
      while (got.size() < n && std::chrono::steady_clock::now() < until) {
        const ssize_t r = ::read(reader, buf, std::min(sizeof buf, n - got.size()));
        if (r == 0) break;
        if (r > 0) {
          got.append(buf, static_cast<size_t>(r));
        } else {
          pollfd readable{reader, POLLIN, 0};
          ::poll(&readable, 1, 10);
        }
      }
    };
    // Until the save waits (the line comes at its first wait) or ends.
    for (int i = 0; i < 10000 && waits.lines().empty() && !done; ++i) ::usleep(1000);
    read_up_to(c.read);
    if (c.closes) {
      ::close(reader);
      reader = -1;
    }
    for (int i = 0; i < 10000 && !done; ++i) ::usleep(1000);
    if (!done && reader >= 0) read_up_to(text.size());  // a save that does not end by itself is let go
    saver.join();

    const std::string waiting = "waiting for " + path + " to be read, for at most " + c.bound_shown;
    const std::string failure = "write " + path + ": " + c.outcome;
    EXPECT_EQ(err, c.outcome == std::string("saved") ? std::nullopt : std::optional(failure));
    EXPECT_EQ(waits.lines(), std::vector<std::string>{waiting});
    EXPECT_LT(took, c.bound + std::chrono::seconds(5)) << "the save ends within the bound";
    if (c.closes) {
      EXPECT_LT(took, c.bound) << "the save ends when the reader goes, not at the bound";
      EXPECT_EQ(got.size(), c.read);
    } else if (!err) {
      EXPECT_EQ(got, text);
    } else {
      // Given up: tried once, not waited for again.
      EXPECT_EQ(Save(path, text), "write " + path + ": nothing was read from it for " + c.bound_shown);
      EXPECT_EQ(waits.lines().size(), 1u) << "waited again";
    }
    if (reader >= 0) ::close(reader);
  }
}

// Saves of a short and a long text started at once, round after round, into a
// file rewritten in place: one of them wins whole every time.
TEST(DiskPersistor, SavesAtOnceIntoAFileRewrittenInPlaceDoNotMix) {
  for (bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "file bound over itself" : "other names");
    std::string out = OnAFileRewrittenInPlace(bound, [](const std::string& path) -> std::string {
      const std::string texts[] = {JsonText(40), JsonText(4000)};
      constexpr int kRounds = 100;
      int mixed = 0;
      for (int round = 0; round < kRounds; ++round) {
        std::latch start(2);
        std::optional<std::string> errors[2];
        std::thread savers[2];
        for (int i = 0; i < 2; ++i) {
          savers[i] = std::thread([&, i] {
            start.arrive_and_wait();
            errors[i] = Save(path, texts[i]);
          });
        }
        for (std::thread& saver : savers) saver.join();
        for (const auto& err : errors) {
          if (err) return *err;
        }
        std::string now = TestDir::Read(path);
        if (now != texts[0] && now != texts[1]) ++mixed;
      }
      return std::to_string(mixed) + " of " + std::to_string(kRounds) + " rounds mixed";
    });
    if (out.starts_with(kCannotMount)) GTEST_SKIP() << out;
    EXPECT_EQ(out, "0 of 100 rounds mixed");
  }
}

}  // namespace
}  // namespace qi::sdk::configuration
