// The fake service as a program, for demos and benchmarks:
//   qi-fake-service [--port 8080] [--servers N] [--ready-file PATH] [--take-turns] [-- COMMAND [ARGS...]]
// Serves a demo cloud instance with N virtual servers on 127.0.0.1 until a
// signal ends it (SIGINT, SIGTERM, SIGHUP: by their default action, as any
// program; one that its starter ignored, as nohup does, stays ignored).
//
// With a command, it first moves to a loopback of its own where the machine
// gives one (else it stays on the machine's), starts the service in a child
// process and, once that serves, becomes the command: the same process, with
// its environment, standard streams, signal mask and dispositions. The
// command reaches the service at 127.0.0.1 whatever else of the machine
// listens there, and it is the process its starter started: every signal
// reaches it once, from whoever sent it (a terminal's Ctrl-C, a kill of its
// process or of its process group), and its end (exit status or signal) is
// what the starter sees. Nothing passes signals on. The service's process
// ends with the command: the kernel kills it when this process ends
// (PR_SET_PDEATHSIG), before the command runs as after; once it serves, it is
// in a process group of its own, out of reach of the signals meant for the
// command's group (a Ctrl-C the command takes and goes on after, a Ctrl-Z).
//
// On a fixed port, a service that runs a command (and so ends by itself)
// takes turns with the tests' servers that share its loopback, as does one
// given --take-turns (the benchmark's); one started by hand without either
// does not, so that a test meeting it fails at once, naming it.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_service/fake_service.h"
#include "tests/loopback/loopback.h"

extern char** environ;

namespace {

struct Options {
  int port = 8080;
  int servers = 3;
  std::string ready_file;
  bool take_turns = false;
};

// The file that runs name, found as execvp finds it (a name with a slash as
// it is, else the first executable file of that name in a folder of PATH);
// "" with *error set when there is none.
std::string FindProgram(const std::string& name, int* error) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/bin:/usr/bin";  // the C library's default
  *error = ENOENT;
  while (true) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty folder is the working folder.
    const std::string file = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      if (::access(file.c_str(), X_OK) == 0) return file;
      *error = EACCES;
    }
    if (colon == std::string_view::npos) return "";
    folders.remove_prefix(colon + 1);
  }
}

// Serves until a signal ends the process; returns 1 when the service cannot
// start. Once it serves, it writes its port to the ready file; with a pipe to
// the command's process (ready, else -1), it leaves the command's process
// group, then writes one byte there.
int Serve(const Options& options, bool take_turns, int ready) {
  // A client that goes away mid-answer does not end the service.
  ::signal(SIGPIPE, SIG_IGN);
  qi::tests::FakeService service(options.port, take_turns);
  qi::tests::AddDemoRoutes(service, options.servers);
  if (!service.Start()) {
    std::fprintf(stderr, "%s\n", qi::tests::loopback::PortTaken(options.port).c_str());
    return 1;
  }
  if (!options.ready_file.empty()) std::ofstream(options.ready_file) << service.port() << "\n";
  if (ready >= 0) {
    ::setpgid(0, 0);
    const char byte = 1;
    while (::write(ready, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready);
  }
  while (true) ::pause();
}

// Starts the service in a child process and, once it serves, runs the
// command in this process; returns only when either cannot be done, with the
// exit status.
int RunCommand(const Options& options, char** argv) {
  // Found before anything starts, so that a missing program ends the run at once.
  int error = 0;
  const std::string program = FindProgram(argv[0], &error);
  if (program.empty()) {
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(error));
    return 127;
  }
  // A process moves to a namespace of its own while it has one thread; this
  // one never has more.
  std::string why;
  if (qi::tests::loopback::EnterOwn(&why) == qi::tests::loopback::Loopback::kNone) {
    std::fprintf(stderr, "no loopback for the fake service: %s\n", why.c_str());
    return 1;
  }
  int ready[2];  // one byte once the service serves; the end of input when it could not start
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    std::perror("pipe");
    return 1;
  }
  const pid_t command = ::getpid();
  const pid_t service = ::fork();
  if (service < 0) {
    std::perror("fork");
    return 1;
  }
  if (service == 0) {
    ::close(ready[0]);
    // It ends when the command's process does, however that ends (checked
    // after asking: the command's process may have ended before).
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != command) ::_exit(1);
    // It reads nothing and writes only its messages (standard error).
    if (const int none = ::open("/dev/null", O_RDWR | O_CLOEXEC); none >= 0) {
      ::dup2(none, STDIN_FILENO);
      ::dup2(none, STDOUT_FILENO);
      ::close(none);
    }
    // A service that runs a command ends by itself: it takes turns on a fixed port.
    ::_exit(Serve(options, true, ready[1]));
  }
  ::close(ready[1]);
  char byte = 0;
  ssize_t n;
  while ((n = ::read(ready[0], &byte, 1)) < 0 && errno == EINTR) {
  }
  ::close(ready[0]);
  if (n != 1) {
    // The service could not start and said why.
    int status = 0;
    while (::waitpid(service, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 1;
  }
  ::execve(program.c_str(), argv, environ);
  error = errno;
  if (error == ENOEXEC) {
    // A script without a "#!" line: the shell runs it, as execvp has it.
    std::vector<char*> shell = {const_cast<char*>("/bin/sh"), const_cast<char*>(program.c_str())};
    for (char** a = argv + 1; *a != nullptr; ++a) shell.push_back(*a);
    shell.push_back(nullptr);
    ::execve("/bin/sh", shell.data(), environ);
  }
  std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(error));
  ::kill(service, SIGKILL);
  while (::waitpid(service, nullptr, 0) < 0 && errno == EINTR) {
  }
  return 127;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  char** command = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      options.port = std::atoi(argv[++i]);
    } else if (a == "--servers" && i + 1 < argc) {
      options.servers = std::atoi(argv[++i]);
    } else if (a == "--ready-file" && i + 1 < argc) {
      options.ready_file = argv[++i];
    } else if (a == "--take-turns") {
      options.take_turns = true;
    } else if (a == "--" && i + 1 < argc) {
      command = argv + i + 1;
      break;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--port 8080] [--servers N] [--ready-file PATH] [--take-turns] [-- COMMAND [ARGS...]]\n",
                   argv[0]);
      return 2;
    }
  }
  if (command != nullptr) return RunCommand(options, command);
  return Serve(options, options.take_turns, -1);
}
