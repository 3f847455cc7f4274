#include "tests/e2e/unanswered_lookup/silent_resolver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sdk/common/file_helpers/test_dir.h"
#include "tests/loopback/loopback.h"

namespace qi::tests::e2e::unanswered_lookup {
namespace {

std::string why_none = "the resolver was not set up";
int server = -1;

std::string Error(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Lays the file source over target in this mount namespace. "" when done,
// else what failed.
std::string LayOver(const std::string& source, const char* target) {
  if (::mount(source.c_str(), target, nullptr, MS_BIND, nullptr) != 0) {
    return Error(std::string("laying a file over ") + target, errno);
  }
  return "";
}

std::string Make() {
  std::string failed = loopback::EnterOwnWithMounts();
  if (!failed.empty()) return failed;
  // What is mounted from here on stays in this mount namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Error("making / private", errno);
  // The files laid over the machine's are kept by their mounts once their
  // folder is gone. A resolver that waits 30 s for an answer: far longer
  // than any request of the tests.
  sdk::common::file_helpers::TestDir files;
  if (files.path().empty()) return "no temporary folder";
  const std::pair<const char*, const char*> laid[] = {
      {"/etc/resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n"},
      {"/etc/nsswitch.conf", "hosts: files dns\n"},
  };
  for (const auto& [target, text] : laid) {
    failed = LayOver(files.Write(std::string(target).substr(5), text), target);
    if (!failed.empty()) return failed;
  }
  // A name service cache daemon would look names up outside: a file that is
  // no socket covers its socket, and a connection to it is refused.
  constexpr char kNscd[] = "/var/run/nscd/socket";
  if (::access(kNscd, F_OK) == 0 && !(failed = LayOver("/dev/null", kNscd)).empty()) return failed;
  // What would shorten the resolver's wait or send the tests' requests to a
  // proxy.
  for (const char* name : {"RES_OPTIONS", "LOCALDOMAIN", "HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy"}) {
    ::unsetenv(name);
  }
  server = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(53);
  if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return Error("listening on 127.0.0.1:53", errno);
  }
  return "";
}

}  // namespace

std::string SetUp() {
  why_none = Make();
  return why_none;
}

const std::string& WhyNone() { return why_none; }

int Queries() {
  int queries = 0;
  char query[512];
  while (server >= 0 && ::recv(server, query, sizeof query, MSG_DONTWAIT) >= 0) ++queries;
  return queries;
}

}  // namespace qi::tests::e2e::unanswered_lookup
