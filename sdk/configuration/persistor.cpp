#include "sdk/configuration/persistor.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sdk/common/file_helpers/file_helpers.h"
#include "sdk/configuration/file_lock.h"
#include "sdk/terminal/color.h"

namespace qi::sdk::configuration {

namespace {

// "op path: reason", the path shown as outside text in a one-line message
// is (terminal::PrintableLine: control characters as text, an ordinary path
// as it is), since the message reaches the terminal as it stands.
Error Failure(std::string_view op, std::string_view path, std::string_view reason) {
  std::string msg(op);
  msg += ' ';
  msg += terminal::PrintableLine(path);
  msg += ": ";
  msg += reason;
  return Error{msg};
}

// "op path: reason", the reason in lower case as the system's messages read
// best inside a sentence ("permission denied", "is a directory").
Error SystemError(std::string_view op, std::string_view path, int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z')) {
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  }
  return Failure(op, path, reason);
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

// The longest configuration file read, far beyond any real one: a longer
// file, or one that never ends (a link to /dev/zero), fails the read.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

// Reads the whole file, kMaxFileBytes at most. A regular file is read under a
// shared lock, so the read waits while a save rewrites the file in place
// (under an exclusive lock) and never meets its half-written states. Where
// no lock can be had (a file system without flock) the file is read without
// one. Anything else (a device, a FIFO) is read as it comes: a FIFO without a
// writer reads as an empty file. The read's waits share one BoundedWait: for
// another process's lease on the file at the open (OpenWithin), for the lock
// (LockWithin) and for a FIFO's writer to write and to finish.
ReadStatus ReadFile(const std::string& path, std::string& out, std::optional<Error>& error) {
  BoundedWait wait(path);
  std::string why;
  int fd = OpenWithin(path, O_RDONLY | O_NOCTTY | O_CLOEXEC, wait, &why);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::kMissing;
    error = errno == EWOULDBLOCK ? Failure("read", path, why) : SystemError("open", path, errno);
    return ReadStatus::kFailed;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockWithin(fd, LockKind::kShared, wait, &why) == EWOULDBLOCK) {
    ::close(fd);
    error = Failure("read", path, why);
    return ReadStatus::kFailed;
  }
  out.clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n > 0 && static_cast<size_t>(n) > kMaxFileBytes - out.size()) {
      error = Failure("read", path, "the file is larger than 16 MiB");
    } else if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      continue;
    } else if (errno == EINTR) {
      continue;
    } else if (errno != EAGAIN) {
      error = SystemError("read", path, errno);
    } else if (wait.Next(st, [] { return " to be written"; }, fd)) {
      continue;
    } else if (out.empty()) {
      error = Failure("read", path, "nothing was written into it for " + wait.Bound());
    } else {
      error = Failure("read", path, "its writer began but did not finish within " + wait.Bound());
    }
    ::close(fd);
    out.clear();
    return ReadStatus::kFailed;
  }
  ::close(fd);  // and unlocks
  return ReadStatus::kOk;
}

// An open file descriptor, closed when its holder goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes the descriptor now: 0, or the errno of a failed close.
  int Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Closes file after a write into it that ended with err (0 when it went
// well): the save's result, the write's failure or else the close's.
std::optional<Error> CloseAfterWrite(Descriptor& file, const std::string& path, int err) {
  if (int close_err = file.Close(); err == 0) err = close_err;
  if (err != 0) return SystemError("write", path, err);
  return std::nullopt;
}

// Follows path while it names a symbolic link, to the entry a write through it
// reaches, whether that exists or not: a dangling link names the file to make,
// and the link stays. A loop of links fails as an open would.
std::optional<Error> FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    if (links == 40) return SystemError("open", path, ELOOP);
    char buf[PATH_MAX];
    ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
    if (n < 0) return SystemError("open", path, errno);
    if (static_cast<size_t>(n) == sizeof buf) return SystemError("open", path, ENAMETOOLONG);
    std::string link(buf, static_cast<size_t>(n));
    target = link[0] == '/' ? link : DirName(target) + "/" + link;
  }
}

// Opens target for writing without creating it. It does not wait for a
// reader: a FIFO without one fails at once (ENXIO). A lease another process
// holds on the file is waited for on wait (OpenWithin). The descriptor is
// non-blocking (see Blocking).
int OpenForWriting(const std::string& target, BoundedWait& wait, std::string* why) {
  return OpenWithin(target, O_WRONLY | O_NOCTTY | O_CLOEXEC, wait, why);
}

// Turns blocking back on for the writes into a regular file: 0, or the
// errno of the failing fcntl. A file that is not a regular one (a device, a
// FIFO with a reader) stays non-blocking, so that a write it takes no more
// of waits on the save's BoundedWait (WriteIntoStream) instead of until the
// file takes it.
int Blocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) return errno;
  return 0;
}

// Writes all of text to fd, at offset with pwrite or, when offset is -1, at
// fd's position: 0, or the errno of the failing write. written counts the
// bytes that reached the file. A write that makes no progress is an I/O
// error, so a save never spins. On a non-blocking fd that takes nothing more
// for now (EAGAIN), room, when given, waits for it to take more: true to
// try again, false to end with EAGAIN.
int WriteAll(int fd, std::string_view text, off_t offset, size_t& written,
             const std::function<bool()>& room = nullptr) {
  written = 0;
  while (written < text.size()) {
    const char* data = text.data() + written;
    const size_t left = text.size() - written;
    ssize_t n = offset < 0 ? ::write(fd, data, left) : ::pwrite(fd, data, left, offset + static_cast<off_t>(written));
    if (n < 0) {
      // The write's own errno: room() may change errno while it waits.
      const int err = errno;
      if (err == EINTR) continue;
      if (err == EAGAIN && room && room()) continue;
      return err;
    }
    if (n == 0) return EIO;
    written += static_cast<size_t>(n);
  }
  return 0;
}

// Writes the whole text into file, syncs it and closes it: a new temporary
// file, where there is nothing to rename over and nothing to cut.
std::optional<Error> WriteInto(Descriptor& file, const std::string& path, std::string_view text) {
  size_t written;
  int err = WriteAll(file.get(), text, -1, written);
  if (err == 0 && ::fsync(file.get()) != 0) err = errno;
  return CloseAfterWrite(file, path, err);
}

// Whether the reader of the file st describes, open on fd, has read none of
// the written bytes the save put into it. A FIFO's buffer takes the first of
// them without its reader: nothing was read while it still holds as many
// (FIONREAD). Anything else has read none when it took none.
bool NothingRead(int fd, const struct stat& st, size_t written) {
  int held = 0;
  if (S_ISFIFO(st.st_mode) && ::ioctl(fd, FIONREAD, &held) == 0) return static_cast<size_t>(held) >= written;
  return written == 0;
}

// Writes the whole text into file, a file that is not a regular one (a
// device, a FIFO with a reader) and so is written into as it takes the
// text, and closes it. Its descriptor is non-blocking: while it takes no
// more (a FIFO whose reader does not read), the save waits for it on wait,
// within the bound it shares with the open's wait, saying "waiting for PATH
// to be read". Past the bound the save fails, as a read of a FIFO whose
// writer stops does: "write PATH: nothing was read from it for 5 s", or
// "write PATH: its reader began but did not finish within 5 s".
std::optional<Error> WriteIntoStream(Descriptor& file, const std::string& path, std::string_view text,
                                     const struct stat& st, BoundedWait& wait) {
  const int fd = file.get();
  size_t written;
  int err = WriteAll(fd, text, -1, written, [&] { return wait.Next(st, [] { return " to be read"; }, fd, POLLOUT); });
  if (err == EAGAIN) {
    return Failure("write", path,
                   NothingRead(fd, st, written) ? "nothing was read from it for " + wait.Bound()
                                                : "its reader began but did not finish within " + wait.Bound());
  }
  return CloseAfterWrite(file, path, err);
}

// Gives the regular file open on fd back the size it had, when nothing of the
// old text has been written over: the old text is whole again.
void RestoreSize(int fd, off_t size) {
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size != size && ::ftruncate(fd, size) != 0) {
    // Nothing more can be done: the old text is there, followed by more bytes.
  }
}

// Rewrites the regular file open on file in place: it stays the same file, so
// its owner, group, mode and other names stay too. An exclusive lock keeps two
// saves from interleaving, so one of them wins whole. The new length is
// secured first, by writing the part of the text that lies past the old end;
// then the old text is written over and the file cut to the new length. A full
// disk (or quota) thus fails the save with the file as it was, on any file
// system; only an I/O error in the middle can leave it damaged.
std::optional<Error> WriteInPlace(Descriptor& file, const std::string& path, std::string_view text,
                                  BoundedWait& wait) {
  const int fd = file.get();
  std::string why;
  if (int err = LockWithin(fd, LockKind::kExclusive, wait, &why)) {
    return err == EWOULDBLOCK ? Failure("write", path, why) : SystemError("write", path, err);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) return SystemError("write", path, errno);
  const size_t old_size = static_cast<size_t>(st.st_size);
  size_t written;
  if (text.size() > old_size) {
    if (int err = WriteAll(fd, text.substr(old_size), st.st_size, written)) {
      RestoreSize(fd, st.st_size);
      return SystemError("write", path, err);
    }
  }
  if (int err = WriteAll(fd, text.substr(0, old_size), 0, written)) {
    if (written == 0) RestoreSize(fd, st.st_size);
    return SystemError("write", path, err);
  }
  int err = ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0 ? 0 : errno;
  return CloseAfterWrite(file, path, err);  // and unlocks
}

// Gives the file open on fd the owner, group and mode in st: 0, or the errno
// of the step that failed.
int TakeOwnerAndMode(int fd, const struct stat& st) {
  struct stat own;
  if (::fstat(fd, &own) != 0) return errno;
  if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) return errno;
  return ::fchmod(fd, st.st_mode & 07777) == 0 ? 0 : errno;
}

// Whether a failure on the way to renaming a new file over an existing one is
// a reason to write into the file itself instead: the directory does not let
// the saver make a file (EACCES, EPERM; EROFS when the file, writable as its
// open showed, is a mount of its own in a read-only directory), the new file
// cannot be given the owner or group (EPERM; EINVAL for an id this user
// namespace cannot map), the rename cannot replace this file (EBUSY for a file
// that is a mount point, EXDEV). Any other failure (no space, quota, no
// descriptors, an I/O error) would meet the in-place write as well: it ends
// the save and the file stays as it was.
bool InPlaceGetsRound(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EINVAL:
    case EBUSY:
    case EXDEV:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<Error> WriteFileAtomically(const std::string& path, std::string_view text) {
  std::string target;
  if (auto err = FollowLinks(path, target)) return err;

  // The file is opened for writing first: a save fails wherever a write into
  // the file would (a file its owner made read-only, a read-only file system,
  // a FIFO without a reader), and an in-place rewrite locks this descriptor.
  // The save's waits (for a lease at the open, for the lock, for a FIFO's
  // reader) share one.
  BoundedWait wait(path);
  std::string why;
  Descriptor file(OpenForWriting(target, wait, &why));
  const int open_err = file.get() < 0 ? errno : 0;
  struct stat st {};
  if (open_err == EWOULDBLOCK) return Failure("write", path, why);
  if (open_err == EISDIR) return SystemError("write", path, EISDIR);
  if (open_err != 0 && open_err != ENOENT) return SystemError("open", path, open_err);
  if (open_err == 0) {
    if (::fstat(file.get(), &st) != 0) return SystemError("write", path, errno);
    // Only a regular file is ever replaced or cut.
    if (!S_ISREG(st.st_mode)) return WriteIntoStream(file, path, text, st, wait);
    if (int err = Blocking(file.get())) return SystemError("open", path, err);
    // A rename would leave the file's other names on the old text.
    if (st.st_nlink > 1) return WriteInPlace(file, path, text, wait);
  }
  const bool existing = file.get() >= 0;

  // The whole text goes to a new file beside the old one (mode 0600 until it
  // takes the old file's) that is renamed over it.
  size_t slash = target.find_last_of('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tmp = DirName(target) + "/." + base + ".tmp-XXXXXX";
  Descriptor temp(::mkostemp(tmp.data(), O_CLOEXEC));
  if (temp.get() < 0) {
    int err = errno;
    if (existing && InPlaceGetsRound(err)) return WriteInPlace(file, path, text, wait);
    return SystemError("open", path, err);
  }
  if (existing) {
    if (int err = TakeOwnerAndMode(temp.get(), st)) {
      ::unlink(tmp.c_str());
      if (InPlaceGetsRound(err)) return WriteInPlace(file, path, text, wait);
      return SystemError("write", path, err);
    }
  }
  if (auto err = WriteInto(temp, path, text)) {
    ::unlink(tmp.c_str());
    return err;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    if (existing && InPlaceGetsRound(err)) return WriteInPlace(file, path, text, wait);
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
