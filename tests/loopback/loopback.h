// A loopback of the process's own, for the process-level tests and the demo.
// The plug-in reaches its development service at the fixed 127.0.0.1:8080;
// in a network namespace of its own a process (and every process it starts)
// has a 127.0.0.1 that no other program of the machine can hold or reach.
// Linux. Tests and developer tools only.
#pragma once

#include <string>
#include <vector>

namespace qi::tests::loopback {

enum class Loopback {
  kOwn,     // the process is on a loopback of its own
  kShared,  // the machine refused one: the process stays on the machine's
  kNone,    // a namespace was entered but its loopback could not be brought up
};

// Moves the calling process into a new network namespace and brings its
// loopback interface up: as root a network namespace alone; otherwise, or
// where that is refused, in a new user namespace as well, with the caller's
// own user and group ids mapped to themselves (tried in a child process
// first, since a user namespace cannot be left). Call it while the process
// has one thread, before any server starts. When QI_SHARED_LOOPBACK is 1 (to
// try the fallback), the process stays on the machine's loopback; any other
// value counts as not set.
// Unless kOwn, why says what refused it (kept for PortTaken).
Loopback EnterOwn(std::string* why);

// Whether EnterOwn moved this process to a loopback of its own.
bool Own();

// Moves the calling process into a new network namespace with its loopback
// up and into a new mount namespace, keeping the rights they come with (to
// mount, to listen on ports below 1024), so that the process can lay its own
// files over the machine's: as root these two alone; otherwise, or where that
// is refused, in a new user namespace as well, with the caller's own user and
// group ids mapped to themselves. Call it while the process has one thread.
// "" when done, else what refused it (the process may then be in some of
// them already).
std::string EnterOwnWithMounts();

// The message for a 127.0.0.1 port that cannot be listened on: the port, the
// programs holding it (process id and command line) where this user can see
// them, else their users, why this process has no loopback of its own, and
// what to do.
std::string PortTaken(int port);

// Why a process has no loopback of its own.
enum class Refusal {
  kNone,     // it has one, or never asked for one
  kAsked,    // QI_SHARED_LOOPBACK=1 kept it on the machine's
  kRefused,  // the machine refused it a network namespace
  kBroken,   // a network namespace was entered, but its loopback could not be brought up
};

// What PortTaken found and knows, and the message it makes of it.
struct TakenPort {
  int port = 0;
  std::vector<std::string> holders;  // "process PID (COMMAND LINE)" of each this process may look into
  std::vector<std::string> users;    // the users (name, else number) of the others' sockets
  Refusal reason = Refusal::kNone;   // why this process has no loopback of its own
  std::string refusal;               // the reason in words (what refused it); "" for kNone
  bool root = false;                 // the process runs as root
};
std::string Explain(const TakenPort& taken);

}  // namespace qi::tests::loopback
