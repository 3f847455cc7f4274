// The lock a configuration file is read and rewritten under, waited for a
// bounded time.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace qi::sdk::configuration {

enum class LockKind {
  kShared,     // a read: many at once, never during a rewrite in place
  kExclusive,  // a rewrite in place
};

// How long a lock is waited for and what the wait says meanwhile.
struct LockWait {
  // The wait ends with a failure after this long.
  std::chrono::milliseconds bound{5000};
  // A wait this long says on standard error what it waits for.
  std::chrono::milliseconds notice_after{1000};
  // Takes that line (without its line feed); empty: standard error.
  std::function<void(const std::string&)> notice;
};

// The process's rules; tests shorten them.
LockWait& LockWaitRules();

// A wait for what another process does (give up a lock, write into a FIFO),
// on the process's rules: it says once on standard error what it waits for
// when it has lasted notice_after, and runs out after bound.
class BoundedWait {
 public:
  BoundedWait();

  // Waits for the next try: a pause growing from 1 ms to 10 ms, or until fd
  // (when not -1) can be read. what gives the text of the line ("waiting for
  // " and that text); it is asked once, when the line is due. false, without
  // waiting, once the bound has run out.
  bool Next(const std::function<std::string()>& what, int fd = -1);

  // The bound as the messages say it: "5 s", "0.3 s".
  std::string Bound() const;

 private:
  LockWait rules_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::milliseconds pause_{1};
  bool noticed_ = false;
};

// Takes the flock of the given kind on the file open on fd (named path in
// messages), as git's lock files and a database's busy time-out do: the lock
// is tried without blocking and tried again after a short, growing pause, up
// to the bound. After notice_after one line says which file is waited for and
// which processes hold it, where /proc/locks names them. A signal ends the
// wait as it ends the process. A file whose wait has run out once in this
// process is not waited for again: it is tried once.
//
// 0 when the lock is held; EWOULDBLOCK when the wait ran out, with the reason
// in *why ("locked by process 42 (flock -x config.json sleep 60); gave up
// after 5 s"); another errno when flock itself fails (a file system without
// flock).
int LockWithin(int fd, LockKind kind, const std::string& path, std::string* why);

}  // namespace qi::sdk::configuration
