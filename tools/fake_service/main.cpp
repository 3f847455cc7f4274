// The fake service as a program, for demos and benchmarks:
//   qi-fake-service [--port 8080] [--servers N] [--ready-file PATH] [--take-turns] [-- COMMAND [ARGS...]]
// Serves a demo cloud instance with N virtual servers on 127.0.0.1 until it
// is stopped (SIGINT, SIGTERM or SIGHUP). With a command, it first moves to a
// loopback of its own where the machine gives one (else it stays on the
// machine's), serves there, runs the command beside it with the same
// environment and ends with the command's exit status: the command reaches
// the service at 127.0.0.1 whatever else of the machine listens there. The
// two end together: a SIGINT, SIGTERM or SIGHUP this process gets goes on to
// the command, and the command gets SIGTERM should this process end first.
//
// On a fixed port, a service that runs a command (and so ends by itself)
// takes turns with the tests' servers that share its loopback, as does one
// given --take-turns (the benchmark's); one started by hand without either
// does not, so that a test meeting it fails at once, naming it.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> serving{false};
std::atomic<bool> stop{false};
std::atomic<pid_t> command{0};  // the running command, 0 when none
std::atomic<int> unsent{0};     // the last signal received, for a command not yet known to the handler

// Before the service serves, a stop signal ends the process at once (it may
// still be waiting its turn for the port); then it stops the service, or
// goes on to the command.
void OnSignal(int signal) {
  if (!serving.load()) ::_exit(128 + signal);
  stop.store(true);
  unsent.store(signal);
  if (const pid_t pid = command.load(); pid > 0) ::kill(pid, signal);
}

void SetStopSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

// Runs the command, waits for it and returns its exit status (128 + the
// signal that ended it, as a shell gives).
int RunCommand(char** argv) {
  // The stop signals wait in the child until it has let go of this process's
  // handler, which would swallow them there.
  sigset_t stops, before;
  sigemptyset(&stops);
  for (int signal : kStopSignals) sigaddset(&stops, signal);
  ::pthread_sigmask(SIG_BLOCK, &stops, &before);
  int exec_error[2];  // the child's errno when the command cannot be run; closed by a successful exec
  if (::pipe2(exec_error, O_CLOEXEC) != 0) {
    std::perror("pipe");
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return 1;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(exec_error[0]);
    // The command gets these as a program started from a terminal does:
    // SIGPIPE is ignored here, SIGQUIT by a shell that started this one in
    // the background.
    SetStopSignals(SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    // It ends should this process end first (killed beyond catching).
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::execvp(argv[0], argv);
    const int error = errno;
    (void)!::write(exec_error[1], &error, sizeof error);
    ::_exit(127);
  }
  const int fork_error = errno;
  ::close(exec_error[1]);
  if (pid < 0) {
    ::close(exec_error[0]);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(fork_error));
    return 127;
  }
  // A signal the handler took before it knew the command goes on now.
  command.store(pid);
  if (const int signal = unsent.exchange(0); signal != 0) ::kill(pid, signal);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);

  int error = 0;
  ssize_t n;
  while ((n = ::read(exec_error[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(exec_error[0]);
  // Waited for without being reaped first, so that no signal goes to its
  // process id once another process may have it.
  siginfo_t ended{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  command.store(0);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (n == static_cast<ssize_t>(sizeof error)) {
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(error));
    return 127;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  int servers = 3;
  std::string ready_file;
  bool take_turns = false;
  char** command_argv = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--servers" && i + 1 < argc) {
      servers = std::atoi(argv[++i]);
    } else if (a == "--ready-file" && i + 1 < argc) {
      ready_file = argv[++i];
    } else if (a == "--take-turns") {
      take_turns = true;
    } else if (a == "--" && i + 1 < argc) {
      command_argv = argv + i + 1;
      break;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--port 8080] [--servers N] [--ready-file PATH] [--take-turns] [-- COMMAND [ARGS...]]\n",
                   argv[0]);
      return 2;
    }
  }
  // Before the service starts its threads: a process moves to a namespace
  // of its own while it has one thread.
  std::string why;
  if (command_argv != nullptr && qi::tests::loopback::EnterOwn(&why) == qi::tests::loopback::Loopback::kNone) {
    std::fprintf(stderr, "no loopback for the fake service: %s\n", why.c_str());
    return 1;
  }
  // Taken even where they came ignored (a shell's background command).
  SetStopSignals(OnSignal);
  ::signal(SIGPIPE, SIG_IGN);
  qi::tests::FakeService service(port, command_argv != nullptr || take_turns);
  qi::tests::AddDemoRoutes(service, servers);
  if (!service.Start()) {
    std::fprintf(stderr, "%s\n", qi::tests::loopback::PortTaken(port).c_str());
    return 1;
  }
  serving.store(true);
  if (!ready_file.empty()) std::ofstream(ready_file) << service.port() << "\n";
  int status = 0;
  if (command_argv != nullptr) {
    status = RunCommand(command_argv);
  } else {
    while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  service.Stop();
  return status;
}
