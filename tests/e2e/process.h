// Runs the built executable the way the host does, for process-level tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);

}  // namespace qi::tests::e2e
