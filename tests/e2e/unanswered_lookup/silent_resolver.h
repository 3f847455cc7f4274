// A resolver that never answers, for the tests of requests whose name lookup
// goes unanswered: the process gets a network and a mount namespace of its
// own in which /etc/resolv.conf names a server on 127.0.0.1 that takes every
// query and answers none, and /etc/nsswitch.conf looks host names up in the
// hosts file and through that server alone. Nothing outside the process and
// the processes it starts sees any of it; the machine's files stay as they
// are. Linux. Tests only.
#pragma once

#include <string>

namespace qi::tests::e2e::unanswered_lookup {

// A name that is in no hosts file: its lookup goes to the silent server.
inline constexpr char kName[] = "unanswered.invalid";

// Sets the resolver up; call it while the process has one thread, before any
// name is looked up. "" when done, else why not (kept for WhyNone).
std::string SetUp();

// Why the process has no silent resolver: "" when SetUp made it.
const std::string& WhyNone();

// The queries the silent server has received since the last call.
int Queries();

}  // namespace qi::tests::e2e::unanswered_lookup
