// Runs the built executable the way the host does, for process-level tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/common/file_helpers/test_dir.h"

namespace qi::tests::e2e {

struct ProcessResult {
  std::string out;  // standard output
  std::string err;  // standard error
  int exit_code = -1;  // -1 when the process did not exit normally
};

// Runs program with args (without the program path) in an environment made
// of exactly env, with empty standard input; waits for it to end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

// A fresh empty directory under the system's temporary directory, removed
// with its content when the object goes.
using TempDir = sdk::common::file_helpers::TestDir;

std::string ReadFile(const std::string& path);

// Writes text to path, making its directories first.
void WriteFile(const std::string& path, const std::string& text);

using Env = std::vector<std::pair<std::string, std::string>>;

// A TCP listener on 127.0.0.1 (port 0: a free one) that only counts the
// connections made to it. Given to the plug-in as its proxy, it sees every
// request the plug-in would send to the service; on a fixed port, it holds
// the port as another program of the machine would.
class Listener {
 public:
  explicit Listener(int port = 0);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int port() const { return port_; }
  int fd() const { return fd_; }
  std::string URL() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Connections waiting to be accepted (each is accepted and closed).
  int Connections();

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The configuration home of one test, as the host keeps it: the host's file
// and the plug-in's store, in a fresh temporary directory.
class ConfigHome {
 public:
  // The home is the temporary directory itself, or a folder of it by the
  // given name (any bytes but "/" and NUL).
  explicit ConfigHome(const std::string& folder = "") : path_(folder.empty() ? dir_.path() : dir_ / folder) {}

  const std::string& path() const { return path_; }
  std::string HostFile() const { return path() + "/config.json"; }
  std::string StoreFile() const { return path() + "/plugins/quelt-iaas/config.json"; }

  void Host(const std::string& json) const { WriteFile(HostFile(), json); }
  void Store(const std::string& json) const { WriteFile(StoreFile(), json); }

  // A user logged in with the access token to account "acc-1" ("Demo
  // Account") on the public cloud; more members of the host's file follow
  // when given (a JSON member list).
  void LogIn(const std::string& token, const std::string& more = "") const;

  // The plug-in's store with the service instance targeted.
  void Target(const std::string& crn) const { Store(R"({"ServiceCRN": ")" + crn + "\"}"); }

  // The environment of a run in this home, colours off, and more.
  Env Environment(const Env& more = {}) const;

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace qi::tests::e2e
