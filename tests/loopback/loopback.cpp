#include "tests/loopback/loopback.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <net/if.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "sdk/common/processes/processes.h"
#include "sdk/terminal/color.h"

namespace qi::tests::loopback {
namespace {

// Why the process has no loopback of its own (kept for PortTaken).
struct Refused {
  Refusal reason = Refusal::kNone;
  std::string text;  // "" for kNone
};
Refused& Current() {
  static Refused refused;
  return refused;
}

bool own = false;

std::string Error(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool WriteFile(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// Maps the ids the process had outside the new user namespace to themselves
// inside it; "" when done, else what failed.
std::string MapOwnIds(uid_t uid, gid_t gid) {
  // The group map of an unprivileged process needs setgroups denied first;
  // kernels before 3.19 have no such file and need nothing.
  if (!WriteFile("/proc/self/setgroups", "deny") && errno != ENOENT) return Error("/proc/self/setgroups", errno);
  if (!WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n")) {
    return Error("/proc/self/uid_map", errno);
  }
  if (!WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n")) {
    return Error("/proc/self/gid_map", errno);
  }
  return "";
}

// Brings the interface "lo" of the process's network namespace up; a new
// namespace then has 127.0.0.1 on it. "" when done, else what failed.
std::string LoopbackUp() {
  int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return Error("socket", errno);
  ifreq request{};
  std::memcpy(request.ifr_name, "lo", 3);
  std::string failed;
  if (::ioctl(sock, SIOCGIFFLAGS, &request) != 0) {
    failed = Error("reading the flags of lo", errno);
  } else {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (::ioctl(sock, SIOCSIFFLAGS, &request) != 0) failed = Error("bringing lo up", errno);
  }
  ::close(sock);
  return failed;
}

// The inodes of the TCP sockets on the port whose address 127.0.0.1 shares
// (127.0.0.1 itself or any address, over IPv4 or IPv6: ::, ::ffff:127.0.0.1),
// each with the user id of its owner. The kernel writes each address as
// hexadecimal words in host byte order.
std::map<std::string, uid_t> SocketInodes(int port) {
  std::map<std::string, uid_t> inodes;
  struct Table {
    const char* path;
    std::vector<std::string> addresses;
  };
  const Table tables[] = {
      {"/proc/net/tcp", {"0100007F", "00000000"}},
      {"/proc/net/tcp6", {"00000000000000000000000000000000", "0000000000000000FFFF00000100007F"}},
  };
  for (const auto& table : tables) {
    std::ifstream in(table.path);
    std::string line;
    std::getline(in, line);  // the headings
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode)) {
        continue;
      }
      size_t colon = local.rfind(':');
      if (colon == std::string::npos || std::strtol(local.c_str() + colon + 1, nullptr, 16) != port) continue;
      bool shared = false;
      for (const auto& address : table.addresses) shared = shared || local.compare(0, colon, address) == 0;
      // A socket in TIME_WAIT has no inode and holds nothing.
      if (shared && inode != "0") inodes.emplace(inode, static_cast<uid_t>(std::strtoul(uid.c_str(), nullptr, 10)));
    }
  }
  return inodes;
}

// The processes with one of the sockets open, of those this user may look
// into: five at most are described; seen gets the inodes any of them holds.
std::vector<std::string> Holders(const std::map<std::string, uid_t>& inodes, std::set<std::string>* seen) {
  std::vector<std::string> holders;
  if (inodes.empty()) return holders;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return holders;
  dirent* process = nullptr;
  while ((process = ::readdir(proc)) != nullptr) {
    const std::string pid = process->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    DIR* fds = ::opendir(("/proc/" + pid + "/fd").c_str());
    if (fds == nullptr) continue;  // another user's, or ended
    bool holds = false;
    while (dirent* fd = ::readdir(fds)) {
      char target[64];
      ssize_t n = ::readlinkat(::dirfd(fds), fd->d_name, target, sizeof target - 1);
      if (n <= 0) continue;
      const std::string link(target, static_cast<size_t>(n));
      if (!link.starts_with("socket:[") || !link.ends_with("]")) continue;
      const std::string inode = link.substr(8, link.size() - 9);
      if (inodes.contains(inode)) {
        holds = true;
        seen->insert(inode);
      }
    }
    ::closedir(fds);
    if (holds && holders.size() < 5) holders.push_back(sdk::common::processes::Describe(pid));
  }
  ::closedir(proc);
  return holders;
}

// The name of the user, else its number.
std::string UserName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return sdk::terminal::PrintableLine(found->pw_name);
  }
  return std::to_string(uid);
}

// Gives up every right the new user namespace gave, once the loopback is up:
// the process goes on as the plain user it was, and the processes it starts
// (which lose those rights) may look into it as into any other process of
// that user (PortTaken).
std::string DropRights() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &header, none) == 0 ? "" : Error("capset", errno);
}

// Moves the process into a new user namespace and the namespaces of flags
// (a network namespace among them) owned by it, maps the process's user and
// group ids (uid, gid) to themselves, and brings the loopback up; then gives
// up the rights the user namespace gave unless keep_rights. "" when done,
// else what failed.
std::string IntoUserNamespace(uid_t uid, gid_t gid, int flags = CLONE_NEWNET, bool keep_rights = false) {
  if (::unshare(CLONE_NEWUSER | flags) != 0) return Error("unshare", errno);
  std::string failed = MapOwnIds(uid, gid);
  if (failed.empty()) failed = LoopbackUp();
  // Root keeps its rights, as it does outside.
  if (failed.empty() && uid != 0 && !keep_rights) failed = DropRights();
  return failed;
}

// Runs step in a child process: "" when it succeeded there, else what it
// said failed.
std::string InChild(const std::function<std::string()>& step) {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return Error("pipe", errno);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(channel[0]);
    ::close(channel[1]);
    return Error("fork", error);
  }
  if (child == 0) {
    ::close(channel[0]);
    const std::string failed = step();
    const bool told = ::write(channel[1], failed.data(), failed.size()) == static_cast<ssize_t>(failed.size());
    ::_exit(failed.empty() && told ? 0 : 1);
  }
  ::close(channel[1]);
  std::string failed;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      failed.append(buffer, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (failed.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed = "the trial process failed";
  return failed;
}

Loopback Refuse(std::string* why, Refusal reason, const std::string& text) {
  Current() = {reason, text};
  if (why != nullptr) *why = text;
  return Loopback::kShared;
}

Loopback Broken(std::string* why, const std::string& reason) {
  Current() = {Refusal::kBroken, "a network namespace was entered, but " + reason};
  if (why != nullptr) *why = Current().text;
  return Loopback::kNone;
}

}  // namespace

Loopback EnterOwn(std::string* why) {
  const char* shared = std::getenv("QI_SHARED_LOOPBACK");
  if (shared != nullptr && std::strcmp(shared, "1") == 0) return Refuse(why, Refusal::kAsked, "QI_SHARED_LOOPBACK=1");
  if (::unshare(CLONE_NEWNET) == 0) {
    std::string failed = LoopbackUp();
    if (!failed.empty()) return Broken(why, failed);
  } else {
    // Without the right to make a network namespace, one in a user namespace
    // of its own. A user namespace cannot be left once entered: a child
    // process goes the whole way first, and where the machine stops it, this
    // process stays where it is.
    const int alone = errno;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    std::string refused = InChild([uid, gid] { return IntoUserNamespace(uid, gid); });
    if (!refused.empty()) {
      return Refuse(why, Refusal::kRefused, Error("a network namespace", alone) + "; in a user namespace, " + refused);
    }
    std::string failed = IntoUserNamespace(uid, gid);
    if (!failed.empty()) return Broken(why, failed);
  }
  Current() = {};
  own = true;
  return Loopback::kOwn;
}

bool Own() { return own; }

std::string EnterOwnWithMounts() {
  constexpr int kNamespaces = CLONE_NEWNET | CLONE_NEWNS;
  if (::unshare(kNamespaces) == 0) return LoopbackUp();
  const int alone = errno;
  std::string failed = IntoUserNamespace(::geteuid(), ::getegid(), kNamespaces, true);
  if (failed.empty()) return "";
  return Error("a network and a mount namespace", alone) + "; in a user namespace, " + failed;
}

std::string PortTaken(int port) {
  TakenPort taken{port, {}, {}, Current().reason, Current().text, ::geteuid() == 0};
  const std::map<std::string, uid_t> inodes = SocketInodes(port);
  std::set<std::string> seen;
  taken.holders = Holders(inodes, &seen);
  std::set<uid_t> named;
  for (const auto& [inode, uid] : inodes) {
    if (!seen.contains(inode) && named.insert(uid).second) taken.users.push_back(UserName(uid));
  }
  return Explain(taken);
}

std::string Explain(const TakenPort& taken) {
  std::string text = "cannot listen on 127.0.0.1:" + std::to_string(taken.port) + ": ";
  std::vector<std::string> holders = taken.holders;
  for (const auto& user : taken.users) {
    holders.push_back("a program of user " + user + " that this process may not look into");
  }
  if (!holders.empty()) {
    text += "the port is held by ";
    for (size_t i = 0; i < holders.size(); ++i) text += (i == 0 ? "" : ", ") + holders[i];
    text += ".";
  } else {
    text += "the program holding the port could not be found.";
  }
  if (taken.reason != Refusal::kNone) {
    text += " This process has no loopback of its own (" + taken.refusal + ") and shares the machine's.";
  }
  text += " Stop that program or move it to another port";
  switch (taken.reason) {
    case Refusal::kNone:
      break;
    case Refusal::kAsked:
      text += ", or unset QI_SHARED_LOOPBACK";
      break;
    case Refusal::kRefused:
    case Refusal::kBroken:
      text += ", or run where a network namespace of its own can be had";
      text += taken.root ? " (in a container, one that allows unshare)"
                         : ": as root, or with unprivileged user namespaces allowed (sysctl user.max_user_namespaces, "
                           "and kernel.unprivileged_userns_clone where the kernel has it; in a container, one that "
                           "allows unshare)";
      break;
  }
  return text + ".";
}

}  // namespace qi::tests::loopback
