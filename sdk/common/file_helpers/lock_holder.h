// Another process that holds a flock or a lease on a file for as long as a
// test needs. For tests only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

namespace qi::sdk::common::file_helpers {

class LockHolder {
 public:
  // A lease of the given type (F_RDLCK or F_WRLCK), as F_SETLEASE takes it.
  struct Lease {
    int type;
  };

  // A child of this process opens path and takes the flock (LOCK_SH or
  // LOCK_EX); the constructor returns once it holds it (held()) or has
  // failed (error()). The child does nothing but wait, so the test may have
  // threads, and other holders at once. It gives the lock up by itself after
  // at_most, so that code which waits for it without end makes the test fail
  // rather than hang.
  LockHolder(const std::string& path, int operation, std::chrono::milliseconds at_most = std::chrono::seconds(60))
      : LockHolder(path, false, operation, at_most) {}

  // The same with a lease: the child opens path for reading (a read lease)
  // or for reading and writing (a write lease, which it gets only while no
  // other process has the file open) and takes the lease. It ignores the
  // signal the kernel sends it when another process's open starts to break
  // the lease: it keeps the lease until it lets go, or until the kernel's
  // lease-break-time (/proc/sys/fs/lease-break-time) takes it away.
  LockHolder(const std::string& path, Lease lease, std::chrono::milliseconds at_most = std::chrono::seconds(60))
      : LockHolder(path, true, lease.type, at_most) {}

  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return error_ == 0; }
  // Why the child holds nothing: the errno of its open, flock or F_SETLEASE.
  int error() const { return error_; }
  std::string pid() const { return std::to_string(pid_); }

  // Ends the child, and its lock or lease with it.
  void Release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  LockHolder(const std::string& path, bool lease, int how, std::chrono::milliseconds at_most) {
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      // Nothing else the test has open stays open here: a pipe of another
      // holder kept by this child would keep that holder from ending.
      const unsigned low = static_cast<unsigned>(std::min(ready[1], release[0]));
      const unsigned high = static_cast<unsigned>(std::max(ready[1], release[0]));
      ::close_range(3, low - 1, 0);
      ::close_range(low + 1, high - 1, 0);
      ::close_range(high + 1, ~0U, 0);
      if (lease) ::signal(SIGIO, SIG_IGN);
      const int mode = lease && how == F_WRLCK ? O_RDWR : O_RDONLY;
      int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
      int error = fd >= 0 && (lease ? ::fcntl(fd, F_SETLEASE, how) : ::flock(fd, how)) == 0 ? 0 : errno;
      if (::write(ready[1], &error, sizeof error) != sizeof error) ::_exit(1);
      pollfd closed{release[0], POLLIN, 0};  // until the test's end is closed
      while (::poll(&closed, 1, static_cast<int>(at_most.count())) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    if (pid_ > 0) {
      while (::read(ready[0], &error_, sizeof error_) < 0 && errno == EINTR) {
      }
    }
    ::close(ready[0]);
  }

  pid_t pid_ = -1;
  int release_ = -1;
  int error_ = ECHILD;  // until the child says
};

}  // namespace qi::sdk::common::file_helpers
