#include "sdk/configuration/file_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/term/term.h"
#include "sdk/common/processes/processes.h"
#include "sdk/terminal/color.h"

namespace qi::sdk::configuration {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest pause between two tries.
constexpr milliseconds kLongestPause{10};
// Lines of /proc/locks read at most, and holders named at most.
constexpr int kMostLockLines = 100000;
constexpr size_t kMostHolders = 3;

// What /proc/locks lists of a kind on a file.
struct Listed {
  const char* type;   // "FLOCK", "LEASE"
  bool writes_only;   // only the WRITE ones
  const char* verb;   // "locked", "leased"
};

// "locked by process 42 (flock -x config.json sleep 60)", "leased by ...":
// the processes that hold what listed describes on the file st describes, as
// /proc/locks lists them; "locked by another process" when it lists none (it
// shows only the processes of this process's namespace).
std::string Holders(const struct stat& st, const Listed& listed) {
  char file[64];
  std::snprintf(file, sizeof file, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::vector<std::string> pids;
  bool more = false;
  std::ifstream locks("/proc/locks");
  std::string line;
  for (int n = 0; n < kMostLockLines && std::getline(locks, line); ++n) {
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234 0 EOF"; a process waiting
    // for a lock has "->" before FLOCK and holds nothing. A lease: "1: LEASE
    // ACTIVE    WRITE 4242 fe:00:1234 0 EOF", "BREAKING  READ" once another
    // process's open has started to break it.
    std::istringstream fields(line);
    std::string id, type, mode, access, pid, where;
    if (!(fields >> id >> type >> mode >> access >> pid >> where)) continue;
    if (type != listed.type || where != file || (listed.writes_only && access != "WRITE")) continue;
    // A holder out of this process's sight is listed as 0 or -1.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == "0") continue;
    if (std::find(pids.begin(), pids.end(), pid) != pids.end()) continue;
    if (pids.size() == kMostHolders) {
      more = true;
      break;
    }
    pids.push_back(pid);
  }
  std::string text = std::string(listed.verb) + " by ";
  if (pids.empty()) return text + "another process";
  for (size_t i = 0; i < pids.size(); ++i) {
    if (i > 0) text += ", ";
    text += common::processes::Describe(pids[i]);
  }
  if (more) text += ", ...";
  return text;
}

// The flocks that keep a lock of kind out: any for an exclusive one, an
// exclusive one for a shared one.
Listed Locks(LockKind kind) { return {"FLOCK", kind == LockKind::kShared, "locked"}; }

// The leases that keep an open out: a read lease keeps out only a writer,
// and once a break has begun its line shows the kind it is broken to, so
// every one is named.
constexpr Listed kLeases{"LEASE", false, "leased"};

// The files whose wait has run out in this process, by path and identity.
class GivenUp {
 public:
  bool Has(const std::string& path, const struct stat& st) {
    std::lock_guard lock(mu_);
    return files_.contains({path, st.st_dev, st.st_ino});
  }
  void Add(const std::string& path, const struct stat& st) {
    std::lock_guard lock(mu_);
    files_.insert({path, st.st_dev, st.st_ino});
  }

 private:
  std::mutex mu_;
  std::set<std::tuple<std::string, dev_t, ino_t>> files_;
};

GivenUp& GivenUpFiles() {
  static GivenUp files;
  return files;
}

// One try: 0, EWOULDBLOCK while another process keeps the lock, or the errno
// of a failed flock.
int TryLock(int fd, LockKind kind) {
  const int operation = (kind == LockKind::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

LockWait& LockWaitRules() {
  static LockWait rules;
  return rules;
}

bool BoundedWait::Next(const struct stat& st, const std::function<std::string()>& what, int fd, short events) {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    if (GivenUpFiles().Has(path_, st)) return false;
    started_ = true;
    start_ = now;
  }
  const Clock::time_point end = start_ + rules_.bound;
  const Clock::time_point notice_at = start_ + rules_.notice_after;
  if (now >= end) {
    GivenUpFiles().Add(path_, st);
    return false;
  }
  if (!noticed_ && now >= notice_at) {
    noticed_ = true;
    const std::string line =
        "waiting for " + terminal::PrintableLine(path_) + what() + ", for at most " + Bound();
    if (rules_.notice) {
      rules_.notice(line);
    } else {
      platform::term::Stderr().Write(line + "\n");
    }
  }
  Clock::time_point wake = fd < 0 ? std::min(now + pause_, end) : end;
  if (!noticed_) wake = std::min(wake, notice_at);
  if (fd < 0) {
    std::this_thread::sleep_until(wake);
    pause_ = std::min(pause_ * 2, kLongestPause);
  } else {
    pollfd ready{fd, events, 0};
    ::poll(&ready, 1, static_cast<int>(std::chrono::ceil<milliseconds>(wake - now).count()));
  }
  return true;
}

std::string BoundedWait::Bound() const {
  if (rules_.bound.count() % 1000 == 0) return std::to_string(rules_.bound.count() / 1000) + " s";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(rules_.bound.count()) / 1000);
  return text;
}

int OpenWithin(const std::string& path, int flags, BoundedWait& wait, std::string* why) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK);
    if (fd >= 0 || errno != EWOULDBLOCK) return fd;
    // Another process holds a lease on the file; stat does not break it. A
    // file gone meanwhile leaves st empty, and the next open says so.
    struct stat st {};
    ::stat(path.c_str(), &st);
    if (wait.Next(st, [&] { return ", " + Holders(st, kLeases); })) continue;
    if (why != nullptr) *why = Holders(st, kLeases) + "; gave up after " + wait.Bound();
    errno = EWOULDBLOCK;
    return -1;
  }
}

int LockWithin(int fd, LockKind kind, BoundedWait& wait, std::string* why) {
  int err = TryLock(fd, kind);
  if (err != EWOULDBLOCK) return err;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  while (wait.Next(st, [&] { return ", " + Holders(st, Locks(kind)); })) {
    err = TryLock(fd, kind);
    if (err != EWOULDBLOCK) return err;
  }
  if (why != nullptr) *why = Holders(st, Locks(kind)) + "; gave up after " + wait.Bound();
  return EWOULDBLOCK;
}

}  // namespace qi::sdk::configuration
