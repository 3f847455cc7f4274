// Demo data: the volumes, the volumes of instances and the storage types of the demo cloud instance.
#include "tests/fake_service/fake_service.h"

namespace qi::tests {

void AddDemoVolumeRoutes(FakeService&) {}

}  // namespace qi::tests
