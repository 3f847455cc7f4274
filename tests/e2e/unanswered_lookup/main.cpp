// The main of the tests of unanswered name lookups: before any test starts,
// while the process has one thread, it gets a resolver of its own that never
// answers. Where the machine gives it no namespaces for one, every test skips,
// saying why.
#include <gtest/gtest.h>

#include "tests/e2e/unanswered_lookup/silent_resolver.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The list of tests runs nothing: it needs no resolver.
  if (!GTEST_FLAG_GET(list_tests)) qi::tests::e2e::unanswered_lookup::SetUp();
  return RUN_ALL_TESTS();
}
