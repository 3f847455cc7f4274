// Demo data: the cloud's platform services as service-list reads them. The
// global catalog knows the service, the resource controller lists the demo
// service instance in any resource group, and the tenant of any customer
// account holds the demo cloud instance, so that the customer's listing can
// be targeted and used like the account's own.
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_service/fake_service.h"

namespace qi::tests {
namespace {

constexpr char kDemoServiceID[] = "5e0b7c3a-quelt-iaas-demo";

}  // namespace

std::string ResourceInstanceEntry(std::string_view crn, std::string_view name) {
  return R"({"id": )" + Quoted(crn) + R"(, "name": )" + Quoted(name) + R"(, "crn": )" + Quoted(crn) +
         R"(, "state": "active"})";
}

std::string ResourceInstancePage(const std::vector<std::string>& entries, std::string_view next) {
  std::string out = R"({"rows_count": )" + std::to_string(entries.size()) + R"(, "next_url": )" + Quoted(next) +
                    R"(, "resources": [)";
  for (size_t i = 0; i < entries.size(); ++i) out += (i ? ", " : "") + entries[i];
  return out + "]}";
}

std::string DemoServiceCRN() {
  return std::string("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/") + kDemoAccount + ":" + kDemoCloudInstance + "::";
}

void AddDemoServiceRoutes(FakeService& service) {
  service.On("GET", "/api/v1", 200,
             std::string(R"({"resources": [{"name": "quelt-iaas", "id": ")") + kDemoServiceID + R"("}]})");
  service.On("GET", "/v2/resource_instances", 200,
             ResourceInstancePage({ResourceInstanceEntry(DemoServiceCRN(), "Demo Service")}, ""));
  // A customer's tenant: its cloud instances are known by name, which the
  // customer's CRNs carry as their service instance.
  const std::string tenants = "/qcloud/v1/tenants/";
  service.On("GET", tenants + "*", [tenants](const RecordedRequest& r) {
    const std::string ci = kDemoCloudInstance;
    return Json(200, R"({"cloudInstances": [{"capabilities": [], "cloudInstanceID": ")" + ci +
                         R"(", "enabled": true, "href": "/qcloud/v1/cloud-instances/)" + ci +
                         R"(", "initialized": true, "limits": {}, "name": ")" + ci +
                         R"(", "region": "xq-west-2"}], "creationDate": "2026-10-01T08:00:00.000Z", "enabled": true, )"
                         R"("sshKeys": [], "tenantID": )" + Quoted(r.Path().substr(tenants.size())) + "}");
  });
}

}  // namespace qi::tests
