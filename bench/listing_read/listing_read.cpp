// Reads the demo listing of N virtual servers (10,000 by default) into its
// records R times and prints the median and best time of one read, and the
// same for the free-form JSON value of the text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/qvm_instances.h"
#include "platform/json/json.h"
#include "tests/fake_service/fake_service.h"

namespace {

template <class F>
void Time(const char* label, int runs, F read) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (!read()) {
      std::fprintf(stderr, "%s: the listing did not read\n", label);
      std::exit(1);
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s median %8.2f ms   best %8.2f ms\n", label, ms[ms.size() / 2], ms.front());
}

}  // namespace

int main(int argc, char** argv) {
  int servers = argc > 1 ? std::atoi(argv[1]) : 10000;
  int runs = argc > 2 ? std::atoi(argv[2]) : 21;
  const std::string text = qi::tests::DemoInstanceListing(servers);
  std::printf("%d servers, %.1f MiB of JSON, %d runs\n", servers, static_cast<double>(text.size()) / (1 << 20), runs);
  Time("records", runs, [&] {
    qi::models::QVMInstances listing;
    std::string error;
    return qi::models::ReadJSON(text, listing, &error) && listing.QvmInstances &&
           static_cast<int>(listing.QvmInstances->size()) == servers;
  });
  Time("free-form value", runs, [&] { return qi::platform::json::Parse(text).has_value(); });
  return 0;
}
