#include "sdk/common/processes/processes.h"

#include <fstream>

#include "platform/ascii/head.h"
#include "sdk/terminal/color.h"

namespace qi::sdk::common::processes {

namespace {

// The longest command line shown, in bytes.
constexpr size_t kMostBytes = 200;

}  // namespace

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
  if (command.size() > kMostBytes) {
    // Cut between two characters, before the text is made printable, so
    // that neither a character nor the escape shown for a byte is split.
    size_t cut = 0;
    for (size_t next; (next = platform::ascii::NextCharacter(command, cut)) <= kMostBytes;) cut = next;
    command.resize(cut);
    command += "...";
  }
  return "process " + pid + " (" + terminal::PrintableLine(command) + ")";
}

}  // namespace qi::sdk::common::processes
