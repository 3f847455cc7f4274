// The fake service as a program, for demos and benchmarks:
//   qi-fake-service [--port 8080] [--servers N] [--ready-file PATH] [-- COMMAND [ARGS...]]
// Serves a demo cloud instance with N virtual servers on 127.0.0.1 until it
// is stopped (SIGINT or SIGTERM). With a command, it first moves to a
// loopback of its own where the machine gives one (else it stays on the
// machine's), serves there, runs the command beside it with the same
// environment and ends with the command's exit status: the command reaches
// the service at 127.0.0.1 whatever else of the machine listens there.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

extern char** environ;

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }

// Runs the command, waits for it and returns its exit status (128 + the
// signal that ended it, as a shell gives).
int RunCommand(char** command) {
  // The command gets SIGPIPE as a program started from a shell does, not
  // ignored as here.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, command[0], nullptr, &attributes, command, environ);
  ::posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    std::fprintf(stderr, "cannot run %s: %s\n", command[0], std::strerror(rc));
    return 127;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  int servers = 3;
  std::string ready_file;
  char** command = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--servers" && i + 1 < argc) {
      servers = std::atoi(argv[++i]);
    } else if (a == "--ready-file" && i + 1 < argc) {
      ready_file = argv[++i];
    } else if (a == "--" && i + 1 < argc) {
      command = argv + i + 1;
      break;
    } else {
      std::fprintf(stderr, "usage: %s [--port 8080] [--servers N] [--ready-file PATH] [-- COMMAND [ARGS...]]\n",
                   argv[0]);
      return 2;
    }
  }
  // Before the service starts its threads: a process moves to a namespace
  // of its own while it has one thread.
  std::string why;
  if (command != nullptr && qi::tests::loopback::EnterOwn(&why) == qi::tests::loopback::Loopback::kNone) {
    std::fprintf(stderr, "no loopback for the fake service: %s\n", why.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  qi::tests::FakeService service(port);
  qi::tests::AddDemoRoutes(service, servers);
  if (!service.Start()) {
    std::fprintf(stderr, "%s\n", qi::tests::loopback::PortTaken(port).c_str());
    return 1;
  }
  if (!ready_file.empty()) std::ofstream(ready_file) << service.port() << "\n";
  int status = 0;
  if (command != nullptr) {
    status = RunCommand(command);
  } else {
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  service.Stop();
  return status;
}
