// Demo data: the SSH keys and the owner registry of the demo cloud instance.
#include "tests/fake_service/fake_service.h"

namespace qi::tests {

void AddDemoKeyRoutes(FakeService&) {}

}  // namespace qi::tests
