#include "sdk/common/processes/processes.h"

#include <fstream>

#include "sdk/terminal/color.h"

namespace qi::sdk::common::processes {

std::string Describe(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/cmdline", std::ios::binary);
  std::string command(4096, '\0');
  in.read(command.data(), static_cast<std::streamsize>(command.size()));
  command.resize(static_cast<size_t>(in.gcount()));
  while (!command.empty() && command.back() == '\0') command.pop_back();
  for (char& c : command) {
    if (c == '\0') c = ' ';
  }
  if (command.empty()) {  // a kernel thread, or a process that has just ended
    std::ifstream comm("/proc/" + pid + "/comm");
    std::getline(comm, command);
  }
  if (command.empty()) return "process " + pid;
  if (command.size() > 200) command = command.substr(0, 200) + "...";
  return "process " + pid + " (" + terminal::PrintableLine(command) + ")";
}

}  // namespace qi::sdk::common::processes
