// Another process that holds a flock on a file for as long as a test needs.
// For tests only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace qi::sdk::common::file_helpers {

class LockHolder {
 public:
  // A child of this process opens path and takes the flock (LOCK_SH or
  // LOCK_EX); the constructor returns once it holds it (held()) or has
  // failed. The child does nothing but wait, so the test may have threads,
  // and other holders at once. It gives the lock up by itself after
  // at_most, so that code which waits for it without end makes the test fail
  // rather than hang.
  LockHolder(const std::string& path, int operation, std::chrono::milliseconds at_most = std::chrono::seconds(60)) {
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
      int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char held = fd >= 0 && ::flock(fd, operation) == 0 ? '1' : '0';
      if (::write(ready[1], &held, 1) != 1) ::_exit(1);
      pollfd closed{release[0], POLLIN, 0};  // until the test's end is closed
      while (::poll(&closed, 1, static_cast<int>(at_most.count())) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char held = '0';
    if (pid_ > 0) {
      while (::read(ready[0], &held, 1) < 0 && errno == EINTR) {
      }
    }
    ::close(ready[0]);
    held_ = held == '1';
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return held_; }
  std::string pid() const { return std::to_string(pid_); }

  // Ends the child, and its lock with it.
  void Release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace qi::sdk::common::file_helpers
