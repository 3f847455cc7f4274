// The fake service as a program, for demos and benchmarks:
//   qi-fake-service [--port 8080] [--servers N] [--ready-file PATH]
// Serves a demo cloud instance with N virtual servers on 127.0.0.1 until it
// is stopped (SIGINT or SIGTERM).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/fake_service/fake_service.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  int servers = 3;
  std::string ready_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--servers" && i + 1 < argc) {
      servers = std::atoi(argv[++i]);
    } else if (a == "--ready-file" && i + 1 < argc) {
      ready_file = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--port 8080] [--servers N] [--ready-file PATH]\n", argv[0]);
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  qi::tests::FakeService service(port);
  qi::tests::AddDemoRoutes(service, servers);
  if (!service.Start()) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  if (!ready_file.empty()) std::ofstream(ready_file) << service.port() << "\n";
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  service.Stop();
  return 0;
}
