#include "sdk/configuration/persistor.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sdk/common/file_helpers/file_helpers.h"

namespace qi::sdk::configuration {

namespace {

// "op path: reason", the reason in lower case as the system's messages read
// best inside a sentence ("permission denied", "is a directory").
Error SystemError(std::string_view op, std::string_view path, int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z')) {
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  }
  std::string msg(op);
  msg += ' ';
  msg += path;
  msg += ": ";
  msg += reason;
  return Error{msg};
}

std::string DirName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// mkdir -p with mode 0700 for every directory it makes.
std::optional<Error> MakeDirs(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::nullopt;
    return SystemError("mkdir", dir, ENOTDIR);
  }
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    std::string prefix = dir.substr(0, pos);
    if (prefix.empty()) continue;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    int err = errno;
    if (err == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    return SystemError("mkdir", prefix, err == EEXIST ? ENOTDIR : err);
  }
  return std::nullopt;
}

enum class ReadStatus { kOk, kMissing, kFailed };

ReadStatus ReadFile(const std::string& path, std::string& out, std::optional<Error>& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::kMissing;
    error = SystemError("open", path, errno);
    return ReadStatus::kFailed;
  }
  out.clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = SystemError("read", path, errno);
      ::close(fd);
      return ReadStatus::kFailed;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadStatus::kOk;
}

// A symbolic link is written through to the file it names, so the link stays.
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  ::free(resolved);
  return target;
}

// Writes all of text to fd, syncs and closes it; on failure the error names
// path. fd is closed either way.
std::optional<Error> WriteAndClose(int fd, const std::string& path, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return SystemError("write", path, err);
    }
    done += static_cast<size_t>(n);
  }
  int err = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) return SystemError("write", path, err);
  return std::nullopt;
}

// Truncates the existing file target and writes text into it: the file stays
// the same file, so its owner, group, mode and other names stay too.
std::optional<Error> WriteInPlace(const std::string& path, const std::string& target, std::string_view text) {
  int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return SystemError("open", path, errno);
  return WriteAndClose(fd, path, text);
}

// Gives the file open on fd the owner, group and mode in st; false when it
// cannot have them.
bool TakeOwnerAndMode(int fd, const struct stat& st) {
  struct stat own;
  if (::fstat(fd, &own) != 0) return false;
  if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
  return ::fchmod(fd, st.st_mode & 07777) == 0;
}

}  // namespace

std::optional<Error> WriteFileAtomically(const std::string& path, std::string_view text) {
  const std::string target = WriteTarget(path);
  struct stat st;
  const bool existing = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  // A rename would leave the file's other names on the old content.
  if (existing && st.st_nlink > 1) return WriteInPlace(path, target, text);

  std::string dir = DirName(target);
  size_t slash = target.find_last_of('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tmp = dir + "/." + base + ".tmp-XXXXXX";

  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    // No file can be made beside it (the directory cannot be written), but
    // the file itself may still be writable.
    if (existing) return WriteInPlace(path, target, text);
    return SystemError("open", path, errno);
  }
  if (existing && !TakeOwnerAndMode(fd, st)) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return WriteInPlace(path, target, text);
  }
  if (auto err = WriteAndClose(fd, path, text)) {
    ::unlink(tmp.c_str());
    return err;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    // e.g. the file is a mount point of its own.
    if (existing) return WriteInPlace(path, target, text);
    return SystemError("write", path, err);
  }
  return std::nullopt;
}

bool DiskPersistor::Exists() const { return common::file_helpers::FileExists(file_path_); }

std::optional<Error> DiskPersistor::Save(DataInterface& data) {
  std::string text;
  if (auto err = data.Marshal(text)) return err;
  return WriteFileAtomically(file_path_, text);
}

LoadResult DiskPersistor::Load(DataInterface& data) {
  LoadResult result;
  if (auto err = MakeDirs(DirName(file_path_))) {
    result.error = std::move(err);
    return result;
  }
  std::string bytes;
  switch (ReadFile(file_path_, bytes, result.error)) {
    case ReadStatus::kFailed:
      return result;
    case ReadStatus::kMissing:
      result.error = Save(data);
      result.written = !result.error;
      return result;
    case ReadStatus::kOk:
      break;
  }
  if (!data.Unmarshal(bytes)) return result;
  result.undecodable = true;
  if (undecodable_ == Undecodable::kReplace) {
    result.error = Save(data);
    result.written = !result.error;
  }
  return result;
}

}  // namespace qi::sdk::configuration
