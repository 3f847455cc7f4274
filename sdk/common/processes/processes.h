// How a message names another process of the machine.
#pragma once

#include <string>

namespace qi::sdk::common::processes {

// "process PID (COMMAND LINE)": the arguments of the process with that id
// (its name where it has none, as a kernel thread) joined by blanks, cut
// after at most 200 bytes between two characters and then made fit for one
// line of a message (terminal::PrintableLine); "process PID" when they cannot
// be read (another user's process where /proc hides them, or one that has
// just ended).
std::string Describe(const std::string& pid);

}  // namespace qi::sdk::common::processes
