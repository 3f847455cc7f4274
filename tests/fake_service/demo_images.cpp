// Demo data: the images and the regional image catalogue of the demo cloud instance.
#include "tests/fake_service/fake_service.h"

namespace qi::tests {

void AddDemoImageRoutes(FakeService&) {}

}  // namespace qi::tests
