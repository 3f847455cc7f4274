/*
 * Runs a program with exactly the given environment, captures its two output streams, and supplies
 * what the process-level tests build on: file helpers, a counting listener on the loopback and a
 * configuration home. RunProcess pipes standard output and error, drains both until each closes,
 * then reaps the child for its status. Listener binds before it reads back its port. ConfigHome
 * writes the host's file through WriteFile and lays the caller's variables over its own defaults.
 */
#include "tests/e2e/process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qi::tests::e2e {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  int out_pipe[2], err_pipe[2];
  // O_CLOEXEC keeps the pipes out of the child except as its descriptors 1 and 2, which dup2 makes
  // without the flag.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);

  std::vector<std::string> argv_store{program};
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_store;
  for (const auto& [k, v] : env) env_store.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : env_store) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or end-of-file never arrives and the loop below waits
  // forever.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (rc != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    throw std::runtime_error("cannot start " + program);
  }

  ProcessResult result;
  // Both pipes are read as data comes: draining one to its end first could leave the child blocked
  // on a full other pipe.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  char buf[8192];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

Listener::Listener(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t len = sizeof addr;
  // Port 0 lets the kernel choose, and getsockname reads back the choice; on any failure port_
  // stays 0 and the test is marked failed without stopping.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ADD_FAILURE() << "cannot listen on 127.0.0.1:" << port;
    return;
  }
  port_ = ntohs(addr.sin_port);
}

Listener::~Listener() {
  if (fd_ >= 0) ::close(fd_);
}

int Listener::Connections() {
  int n = 0;
  pollfd p{fd_, POLLIN, 0};
  // A zero timeout: only connections already queued are counted, and the call never waits.
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) break;
    ::close(c);
    ++n;
  }
  return n;
}

void ConfigHome::LogIn(const std::string& token, const std::string& more) const {
  Host(R"({"APIEndpoint": "https://api.kvocloud.example", "CloudType": "public", "IAMToken": ")" + token +
       R"(", "Account": {"GUID": "acc-1", "Name": "Demo Account", "Owner": "o"})" + (more.empty() ? "" : ", " + more) +
       "}");
}

Env ConfigHome::Environment(const Env& more) const {
  // The defaults; a run sees no variables other than these and the ones given.
  Env env = {{"VIDIZODE_CONFIG_HOME", path()}, {"VIDIZODE_COLOR", "false"}};
  for (const auto& [name, value] : more) {  // a variable given here replaces the default
    std::erase_if(env, [&name = name](const auto& e) { return e.first == name; });
    env.emplace_back(name, value);
  }
  return env;
}

}  // namespace qi::tests::e2e
