// The main of the process-level tests. Before any test starts, the process
// moves to a loopback of its own: the fake service it starts and the plug-in
// it runs meet at 127.0.0.1:8080 as the host runs them, while no other program
// of the machine can hold that port or reach the service, and every test
// process can serve it at the same time. Where the machine gives no loopback
// of its own, the tests share its 127.0.0.1:8080, taking turns with the other
// servers of this project, and fail with the program holding the port.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/loopback/loopback.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The list of tests runs nothing: it needs no loopback.
  if (!GTEST_FLAG_GET(list_tests)) {
    std::string why;
    switch (qi::tests::loopback::EnterOwn(&why)) {
      case qi::tests::loopback::Loopback::kOwn:
        break;
      case qi::tests::loopback::Loopback::kShared:
        std::fprintf(stderr, "note: no loopback of its own (%s): the tests use the machine's 127.0.0.1\n", why.c_str());
        break;
      case qi::tests::loopback::Loopback::kNone:
        std::fprintf(stderr, "no loopback for the tests: %s\n", why.c_str());
        return 1;
    }
  }
  return RUN_ALL_TESTS();
}
