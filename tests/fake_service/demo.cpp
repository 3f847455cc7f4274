// Demo data: one cloud instance with any number of virtual servers, answered
// the way the service answers its listing and detail requests. The other
// families' demo answers are in demo_<family>.cpp.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/json/json.h"
#include "tests/fake_service/fake_service.h"

namespace qi::tests {

std::string DemoServerID(int i) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "4f1c%04x-9a2b-4c3d-8e5f-%012x", i & 0xffff, i);
  return buf;
}

namespace {

namespace json = platform::json;

// One server as JSON; the listing form carries "href", the full form the
// network, volume and storage members. A fresh server is one whose build has
// just begun.
std::string Server(int i, bool full, bool fresh = false) {
  const std::string id = DemoServerID(i);
  const char* types[] = {"dedicated", "shared", "capped"};
  const char* status[] = {"ACTIVE", "SHUTOFF", "BUILD", "ERROR"};
  char name[32];
  std::snprintf(name, sizeof name, "demo-server-%05d", i);
  char ip[32];
  std::snprintf(ip, sizeof ip, "192.168.%d.%d", (i / 250) % 250, i % 250 + 2);
  char mac[32];
  std::snprintf(mac, sizeof mac, "02:7a:c4:%02x:%02x:%02x", (i >> 16) & 0xff, (i >> 8) & 0xff, i & 0xff);
  std::string s = "{";
  s += R"("addresses":[{"externalIP":"","href":"/qcloud/v1/cloud-instances/)" + std::string(kDemoCloudInstance) +
       R"(/networks/net-0001","ip":")" + ip + R"(","macAddress":")" + mac +
       R"(","networkID":"net-0001","networkName":"demo-private","type":"fixed","version":4}],)";
  s += R"("creationDate":"2026-11-02T09:15:31.000Z","diskSize":20,)";
  if (i % 4 == 3 && !fresh) {
    s += R"("fault":{"code":500,"created":"2026-11-03T10:00:00.000Z","details":"host unreachable","message":"No pool had room for the server"},)";
  }
  s += R"("health":{"lastUpdate":"2026-12-01T08:00:00Z","reason":"","status":"OK"},)";
  if (!full) {
    s += R"("href":"/qcloud/v1/cloud-instances/)" + std::string(kDemoCloudInstance) + "/qvm-instances/" + id + "\",";
  }
  s += R"("imageID":"img-7b2c1d","maxmem":64,"maxproc":8,"memory":)" + std::to_string(2 + (i % 4) * 2) +
       R"(,"minmem":2,"minproc":0.25,)";
  if (full) s += R"("networkIDs":["net-0001"],)";
  s += R"("networks":[{"href":"/qcloud/v1/cloud-instances/)" + std::string(kDemoCloudInstance) +
       R"(/networks/net-0001","ip":")" + ip + R"(","macAddress":")" + mac +
       R"(","networkID":"net-0001","networkName":"demo-private","type":"fixed","version":4}],)";
  s += R"("operatingSystem":"Linux","osType":"redhat","pinPolicy":"none","procType":")" + std::string(types[i % 3]) +
       R"(","processors":)" + std::string(i % 2 ? "0.5" : "1") + R"(,"progress":0,)";
  s += R"("qvmInstanceID":")" + id + R"(","serverName":")" + name + "\",";
  s += R"("srcs":[[{"src":"Q7001008","timestamp":"2026-11-02T09:20:00Z"}]],)";
  s += R"("status":")" + std::string(fresh ? "BUILD" : status[i % 4]) + "\",";
  if (full) s += R"("storageType":"brisk",)";
  s += R"("sysType":"r611","updatedDate":"2026-12-01T08:00:00.000Z")";
  if (full) s += R"(,"volumeIDs":["vol-)" + std::to_string(1000 + i) + "\"]";
  s += "}";
  return s;
}

// The servers a create request makes, from the i-th demo server on: what
// the request asks for (name, image, processors, memory, processor type,
// system and storage type, networks, volumes), as many as its replicants,
// named by its naming scheme. "" for a body that is no JSON object.
std::string Created(int i, const std::string& body) {
  auto request = json::Parse(body);
  if (!request || !request->is_object()) return "";
  // The ids of the networks and volumes asked for, as the server lists them.
  std::string lists = "{";
  for (const auto& [list, from, key] : {std::tuple{"networkIDs", "networks", "networkID"},
                                        std::tuple{"volumeIDs", "volumeIDs", ""}}) {
    const json::Value* asked = request->find(from);
    if (!asked || !asked->is_array() || asked->array().empty()) continue;
    std::string ids;
    for (const auto& entry : asked->array()) {
      const json::Value* id = *key ? entry.find(key) : &entry;
      if (id && id->is_string()) ids += (ids.empty() ? "" : ",") + Quoted(id->text());
    }
    lists += std::string(lists.size() > 1 ? "," : "") + Quoted(list) + ":[" + ids + "]";
  }
  lists += "}";
  const json::Value* name = request->find("serverName");
  const json::Value* scheme = request->find("replicantNamingScheme");
  const json::Value* count = request->find("replicants");
  const int replicants = count && count->as_double() ? static_cast<int>(std::clamp(*count->as_double(), 1.0, 20.0)) : 1;
  std::string out = "[";
  for (int n = 0; n < replicants; ++n) {
    std::string made = WithRequested(Server(i + n, true, true), body,
                                     {"imageID", "memory", "pinPolicy", "procType", "processors", "serverName",
                                      "storageType", "sysType"});
    made = WithRequested(made, lists, {"networkIDs", "volumeIDs"});
    if (replicants > 1 && name && name->is_string()) {
      const std::string number = std::to_string(n + 1);
      const bool prefix = scheme && scheme->is_string() && scheme->text() == "prefix";
      const std::string named = prefix ? number + "-" + name->text() : name->text() + "-" + number;
      made = WithRequested(made, R"({"serverName":)" + Quoted(named) + "}", {"serverName"});
    }
    out += (n ? "," : "") + made;
  }
  return out + "]";
}

// An update's answer: the server's name, processors, memory, processor type
// and pinning as the request changes them, and where its status is read.
std::string Updated(int i, const RecordedRequest& r) {
  const std::initializer_list<std::string_view> kChanged = {"memory", "pinPolicy", "procType", "processors",
                                                                "serverName"};
  std::string answer = WithRequested(R"({"memory":0,"pinPolicy":"","procType":"","processors":0,"serverName":""})",
                                     Server(i, true), kChanged);
  answer = WithRequested(answer, r.body, kChanged);
  return WithRequested(answer, R"({"statusUrl":)" + Quoted(r.Path()) + "}", {"statusUrl"});
}

}  // namespace

Answer Json(int status, std::string body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

void AddDemoRoutes(FakeService& service, int servers) {
  AddDemoInstanceRoutes(service, servers);
  AddDemoImageRoutes(service);
  AddDemoNetworkRoutes(service);
  AddDemoVolumeRoutes(service);
  AddDemoKeyRoutes(service);
  AddDemoServiceRoutes(service);
}

std::string DemoInstanceListing(int servers) {
  std::string listing;
  listing.reserve(static_cast<size_t>(servers) * 1600 + 32);
  listing += R"({"qvmInstances":[)";
  for (int i = 0; i < servers; ++i) {
    if (i) listing += ',';
    listing += Server(i, false);
  }
  listing += "]}";
  return listing;
}

void AddDemoInstanceRoutes(FakeService& service, int servers) {
  auto listing = std::make_shared<std::string>(DemoInstanceListing(servers));
  auto ids = std::make_shared<std::unordered_map<std::string, int>>();
  for (int i = 0; i < servers; ++i) (*ids)[DemoServerID(i)] = i;
  const std::string base = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/qvm-instances";
  service.On("GET", base, [listing](const RecordedRequest&) { return Json(200, *listing); });
  service.On("GET", base + "/*", [ids, base](const RecordedRequest& r) {
    auto it = ids->find(r.Path().substr(base.size() + 1));
    if (it == ids->end()) {
      return Json(404, R"({"code":404,"description":"qvm-instance does not exist","error":"not found"})");
    }
    return Json(200, Server(it->second, true));
  });

  // The changes a user can ask for, on the listed servers: answered as the
  // service answers them, but nothing changes.
  auto known = [ids, base](const RecordedRequest& r, int status, std::string body) {
    std::string rest = r.Path().substr(base.size() + 1);
    if (!ids->count(rest.substr(0, rest.find('/')))) {
      return Json(404, R"({"code":404,"description":"qvm-instance does not exist","error":"not found"})");
    }
    return Json(status, std::move(body));
  };
  service.On("POST", base, [servers](const RecordedRequest& r) {
    std::string made = Created(servers, r.body);
    if (made.empty()) return Json(400, R"({"code":400,"description":"the request body is not a JSON object","error":"bad request"})");
    return Json(201, made);
  });
  service.On("PUT", base + "/*", [known, ids, base](const RecordedRequest& r) {
    auto it = ids->find(r.Path().substr(base.size() + 1));
    return known(r, 202, it == ids->end() ? "" : Updated(it->second, r));
  });
  service.On("DELETE", base + "/*", [known](const RecordedRequest& r) { return known(r, 200, "{}"); });
  service.On("POST", base + "/*/action", [known](const RecordedRequest& r) { return known(r, 200, "{}"); });
  service.On("POST", base + "/*/capture", [known](const RecordedRequest& r) { return known(r, 202, "{}"); });
  service.On("POST", base + "/*/console", [known](const RecordedRequest& r) {
    return known(r, 201, R"({"consoleURL":"https://console.demo.invalid)" + r.Path() + R"("})");
  });
}

}  // namespace qi::tests
