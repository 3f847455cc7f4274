// Demo data: the SSH keys of the demo account's tenant, and the service
// broker's registry of deployments with the hosts of the demo region
// (xq-west-2) and the owners of the servers on them. Changes are answered
// as the service answers them, without changing anything.
#include <cstdio>
#include <map>
#include <string>

#include "tests/fake_service/fake_service.h"

namespace qi::tests {
namespace {

// The SSH keys by name, built once on first call and shared by every route below. std::map keeps
// them sorted, so listings give ci-runner before demo-laptop.
const std::map<std::string, std::string>& DemoKeys() {
  static const std::map<std::string, std::string> keys = {
      {"ci-runner", R"({"creationDate":"2026-10-14T08:30:00.000Z","name":"ci-runner",)"
                    R"("sshKey":"ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIK7demoCiRunnerKey ci@runner"})"},
      {"demo-laptop", R"({"creationDate":"2026-10-01T12:00:00.000Z","name":"demo-laptop",)"
                      R"("sshKey":"ssh-rsa AAAAB3NzaC1yc2EAAAADAQABAAABAQDdemoLaptopKey demo@laptop"})"},
  };
  return keys;
}

// The stored key a request path ends in, or nullptr.
const std::string* KeyOf(const RecordedRequest& r) {
  const std::string path = r.Path();
  // The key name is the last path segment: for ".../sshkeys/ci-runner", rfind finds the final '/'
  // and substr takes "ci-runner". A path without '/' gives npos, and npos + 1 wraps to 0, so the
  // whole path is looked up.
  auto it = DemoKeys().find(path.substr(path.rfind('/') + 1));
  // Points into the static map, so the pointer stays valid after the call.
  return it == DemoKeys().end() ? nullptr : &it->second;
}

const char kNoKey[] = R"({"code":404,"description":"sshkey does not exist","error":"not found"})";

// Servers of the registry: the first demo servers, with their owners.
std::string Server(int i, const char* owner) {
  char name[32];
  // Zero-padded to five digits, so server 3 is named "demo-server-00003"; the 32-byte buffer holds
  // this for any int.
  std::snprintf(name, sizeof name, "demo-server-%05d", i);
  std::string s = R"({"cloudInstanceID":")" + std::string(kDemoCloudInstance) + R"(",)";
  // The owner is pasted in as raw JSON text and must be a complete object. A null owner leaves the
  // member out, as for server 2.
  if (owner) s += std::string(R"("owner":)") + owner + ",";
  s += R"("qvmInstanceID":")" + DemoServerID(i) + R"(","qvmName":")" + name + R"(","state":"ACTIVE","tenantID":")" +
       kDemoAccount + R"("})";
  return s;
}

const char kOwner[] = R"({"countryCode":"USA","currencyCode":"USD","email":"demo@example.com","iamID":"IAM-demo",)"
                      R"("isKvoer":false,"name":"Demo Owner","glintbaseIDs":["gb-1001","gb-1002"],"userID":"u-demo"})";
const char kStaff[] = R"({"email":"ops@kvo.example","isKvoer":true,"glintbaseIDs":[]})";

// Host 01 carries servers 0 to 2 and host 02 carries server 3. The owners given here must match
// the owners array in the server route, or host and server reads will disagree.
const std::map<std::string, std::string>& DemoHosts() {
  static const std::map<std::string, std::string> hosts = {
      {"qvm-host-01", R"({"cores":{"free":58,"total":64,"used":6},"hostname":"qvm-host-01","ipAddress":"10.20.1.11",)"
                      R"("memory":{"free":488,"total":512,"used":24},"qvmInstances":[)" +
                          Server(0, kOwner) + "," + Server(1, kOwner) + "," + Server(2, nullptr) + "]}"},
      {"qvm-host-02", R"({"cores":{"free":63,"total":64,"used":1},"hostname":"qvm-host-02","ipAddress":"10.20.1.12",)"
                      R"("memory":{"free":508,"total":512,"used":4},"qvmInstances":[)" +
                          Server(3, kStaff) + "]}"},
  };
  return hosts;
}

}  // namespace

void AddDemoKeyRoutes(FakeService& service) {
  // The routes match only the demo account's tenant path. Other tenants get whatever FakeService
  // answers for unmatched paths.
  const std::string keys = std::string("/qcloud/v1/tenants/") + kDemoAccount + "/sshkeys";
  service.On("GET", keys, [](const RecordedRequest&) {
    std::string list = R"({"sshKeys":[)";
    // A comma is added only when the text does not end in '['. So the first key gets none and each
    // later one is preceded by one, giving {"sshKeys":[k1,k2]}.
    for (const auto& [name, key] : DemoKeys()) list += (list.back() == '[' ? "" : ",") + key;
    return Json(200, list + "]}");
  });
  service.On("GET", keys + "/*", [](const RecordedRequest& r) {
    const std::string* key = KeyOf(r);
    return key ? Json(200, *key) : Json(404, kNoKey);
  });
  // A key of a stored name is answered with the stored key (200), any other
  // with the key as sent (201); an update with the stored key as changed.
  service.On("POST", keys, [](const RecordedRequest& r) {
    for (const auto& [name, key] : DemoKeys()) {
      // The request's name member is compared as JSON text, quotes included, against the quoted
      // stored name.
      if (RequestMember(r.body, "name") == Quoted(name)) return Json(200, key);
    }
    // The new key takes name and sshKey from the body, keeps the fixed creation date, and is not
    // stored, so a later GET still answers 404.
    return Json(201, WithRequested(R"({"creationDate":"2026-12-01T10:00:00.000Z","name":"","sshKey":""})", r.body,
                                   {"name", "sshKey"}));
  });
  service.On("PUT", keys + "/*", [](const RecordedRequest& r) {
    const std::string* key = KeyOf(r);
    return key ? Json(200, WithRequested(*key, r.body, {"name", "sshKey"})) : Json(404, kNoKey);
  });
  service.On("DELETE", keys + "/*", [](const RecordedRequest& r) {
    // Deleting an unknown name answers 410 rather than 404. A stored key answers 200 but stays
    // listed.
    return KeyOf(r) ? Json(200, "{}") : Json(410, R"({"code":410,"description":"sshkey does not exist","error":"gone"})");
  });

  // The registry: one deployment per region; the demo region's has two hosts.
  const std::string registry = "/broker/v1/openstacks";
  const std::string west = registry + "/os-xq-west-2";
  service.On("GET", registry, 200,
             R"({"openStacks":[{"id":"os-xq-east-1","ipAddress":"10.10.0.1","name":"east","nextVLANID":120,)"
             R"("region":"xq-east-1"},{"id":"os-xq-west-2","ipAddress":"10.20.0.1","name":"west","nextVLANID":340,)"
             R"("region":"xq-west-2"}]})");
  const char kNoDeployment[] = R"({"code":404,"description":"openstack does not exist","error":"not found"})";
  service.On("GET", registry + "/*", 404, kNoDeployment);
  service.On("GET", registry + "/os-xq-east-1", 200, R"({"hosts":[],"region":"xq-east-1"})");
  service.On("GET", west, [](const RecordedRequest&) {
    std::string info = R"({"hosts":[)";
    // This uses the same comma joining as the key listing, over hosts in hostname order.
    for (const auto& [name, host] : DemoHosts()) info += (info.back() == '[' ? "" : ",") + host;
    return Json(200, info + R"(],"region":"xq-west-2"})");
  });
  service.On("GET", west + "/hosts/*", [](const RecordedRequest& r) {
    // The last path segment is taken as the hostname, for example "qvm-host-02".
    auto it = DemoHosts().find(r.Path().substr(r.Path().rfind('/') + 1));
    if (it == DemoHosts().end()) return Json(404, R"({"code":404,"description":"host does not exist","error":"not found"})");
    return Json(200, it->second);
  });
  service.On("GET", west + "/servers/*", [](const RecordedRequest& r) {
    const std::string id = r.Path().substr(r.Path().rfind('/') + 1);
    // Owners are indexed like the servers in DemoHosts: 0 and 1 belong to the customer, 2 has
    // none, and 3 belongs to staff.
    const char* owners[] = {kOwner, kOwner, nullptr, kStaff};
    // Only demo servers 0 to 3 are known here. Any other id, including a well-formed one for
    // server 4, answers 404.
    for (int i = 0; i < 4; ++i) {
      if (id == DemoServerID(i)) return Json(200, Server(i, owners[i]));
    }
    return Json(404, R"({"code":404,"description":"server does not exist","error":"not found"})");
  });
}

}  // namespace qi::tests
