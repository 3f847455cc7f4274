// The processes a process-level test starts, and those they leave behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qi::tests::e2e {

// How long anything a test waits for is waited for: far more than a busy
// machine needs.
constexpr auto kBound = std::chrono::seconds(60);

// Waits until done() holds; false past the bound.
template <typename Done>
bool WaitFor(Done done, std::chrono::steady_clock::duration bound = kBound) {
  for (const auto end = std::chrono::steady_clock::now() + bound; !done();) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool KilledBy(int status, int signal);

// Strings as execve and posix_spawn take them: an array of C strings, a null
// pointer after the last. Made before a fork, as nothing may be allocated
// between a fork and an exec.
class CStrings {
 public:
  explicit CStrings(std::vector<std::string> strings) : strings_(std::move(strings)) {
    for (auto& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  CStrings(const CStrings&) = delete;
  CStrings& operator=(const CStrings&) = delete;
  char* const* data() const { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// While it lives, this process is the reaper of its children's orphans. At
// its end, whatever the test did, the process groups it started and each
// child still there are killed, and every child reaped.
class Children {
 public:
  Children();
  ~Children();
  Children(const Children&) = delete;
  Children& operator=(const Children&) = delete;

  // Starts args in the environment as a shell starts a job: in a process
  // group of its own, with no signal blocked and the stop signals at their
  // default action; standard input /dev/null, standard output and error to
  // the file output.
  pid_t Start(const std::vector<std::string>& args, const std::string& output,
              const std::vector<std::string>& env = {"PATH=/usr/bin:/bin", "QI_SHARED_LOOPBACK=1"});

  // The wait status of the child pid once it has ended; past the bound, a
  // failure, and it is killed.
  static int Reap(pid_t pid);

  // The wait statuses of every child left, once each has ended; past the
  // bound, a failure naming those left (the end of this object kills them).
  static std::vector<int> ReapAll(std::chrono::steady_clock::duration bound = kBound);

 private:
  std::vector<pid_t> started_;  // each the leader of a process group of its own
};

}  // namespace qi::tests::e2e
