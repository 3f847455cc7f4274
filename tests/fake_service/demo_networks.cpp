// Demo data: the networks of the demo cloud instance.
#include "tests/fake_service/fake_service.h"

namespace qi::tests {

void AddDemoNetworkRoutes(FakeService&) {}

}  // namespace qi::tests
