// The lock a configuration file is read and rewritten under, and the one
// bounded wait of a read or a save of such a file for what other processes
// do with it: give up a lease, give up a lock, write into a FIFO or read
// from one.
#pragma once

#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>

namespace qi::sdk::configuration {

enum class LockKind {
  kShared,     // a read: many at once, never during a rewrite in place
  kExclusive,  // a rewrite in place
};

// How long the waits of one read or one save are waited for in all, and what
// they say meanwhile.
struct LockWait {
  // The waits end with a failure after this long.
  std::chrono::milliseconds bound{5000};
  // Waits this long say on standard error what they wait for.
  std::chrono::milliseconds notice_after{1000};
  // Takes that line (without its line feed); empty: standard error.
  std::function<void(const std::string&)> notice;
};

// The process's rules; tests shorten them.
LockWait& LockWaitRules();

// Every wait of one read or one save of a file for what another process
// does with it (give up a lease at the open, give up a lock, write into a
// FIFO, read from one), on the process's rules. The waits share one bound,
// counted from the first of them, and one line: once they have lasted
// notice_after, "waiting for PATH" (the path as a one-line message shows
// outside text) and what they wait for at that moment, said once on
// standard error. A file whose wait has run out once in this process is not
// waited for again, whatever it waited for: it is tried once. A failure that
// says the bound ("gave up after 5 s") thus says it only for a file this
// process did wait the bound out for: in this read or save, or in an earlier
// one.
class BoundedWait {
 public:
  // path names the file in the line and, with the file's identity, in the
  // process's record of the files given up; it outlives the wait, so a
  // temporary is refused. Nothing is copied: a read or save that never waits
  // pays nothing for it.
  explicit BoundedWait(const std::string& path) : path_(path) {}
  BoundedWait(std::string&&) = delete;

  // Waits for the next try on the file st describes: a pause growing from
  // 1 ms to 10 ms or, when fd is not -1, until fd is ready for events (POLLIN:
  // it can be read; POLLOUT: it takes more to write). what gives the rest of
  // the line after the file's path (", locked by ...", " to be written",
  // " to be read"); it is asked once, when the line is due. false, without
  // waiting, when the bound has run out (the file is then recorded as given
  // up) or when the file was given up before in this process.
  bool Next(const struct stat& st, const std::function<std::string()>& what, int fd = -1, short events = POLLIN);

  // The bound as the messages say it: "5 s", "0.3 s".
  std::string Bound() const;

 private:
  const std::string& path_;
  const LockWait& rules_ = LockWaitRules();
  std::chrono::steady_clock::time_point start_;
  std::chrono::milliseconds pause_{1};
  bool started_ = false;
  bool noticed_ = false;
};

// Opens path with flags (O_NONBLOCK added, and left on), where another
// process may hold a lease on the file: the open is tried again on wait
// while it meets the lease, as a lock is (LockWithin); the first try starts
// the kernel's break of the lease, which the holder may answer by giving it
// up. The descriptor, or -1 with errno; EWOULDBLOCK when the wait ran out,
// now or in an earlier wait for the file (then after one try), with the
// reason in *why ("leased by process 42 (lease-holder); gave up after 5 s";
// "leased by another process" where /proc/locks names none).
int OpenWithin(const std::string& path, int flags, BoundedWait& wait, std::string* why);

// Takes the flock of the given kind on the file open on fd, as git's lock
// files and a database's busy time-out do: the lock is tried without
// blocking and tried again on wait, after a short, growing pause, up to the
// bound. After notice_after one line says which file is waited for and which
// processes hold it, where /proc/locks names them. A signal ends the wait as
// it ends the process.
//
// 0 when the lock is held; EWOULDBLOCK when the wait ran out, now or in an
// earlier wait for the file (then after one try), with the reason in *why
// ("locked by process 42 (flock -x config.json sleep 60); gave up after
// 5 s"); another errno when flock itself fails (a file system without flock).
int LockWithin(int fd, LockKind kind, BoundedWait& wait, std::string* why);

}  // namespace qi::sdk::configuration
