// Demo data: the networks of the demo cloud instance, answered the way the
// service answers its listing, detail, create, update and delete requests.
// Nothing changes: a create or an update answers with the network it would
// make, and the next request sees the demo networks as they were.
#include <optional>
#include <string>
#include <vector>

#include "tests/fake_service/fake_service.h"

namespace qi::tests {
namespace {

// One network; the texts and lists are held as JSON texts.
struct DemoNetwork {
  std::string id;
  std::string name;  // a JSON string, quotes included
  std::string type;
  int vlan = 0;
  std::string cidr;
  std::string gateway;  // a JSON string, or "" for none
  std::string dns;      // a JSON array
  std::string ranges;   // a JSON array
  std::string public_ranges;  // a JSON array, or "" for none
  int used = 0;
};

std::vector<DemoNetwork> Networks() {
  return {
      {"net-0001", R"("demo-private")", "vlan", 101, R"("192.168.0.0/16")", R"("192.168.0.1")",
       R"(["192.0.2.53","198.51.100.53"])",
       R"([{"endingIPAddress":"192.168.249.254","startingIPAddress":"192.168.0.2"}])", "", 5},
      {"net-0002", R"("demo-backend")", "vlan", 102, R"("10.20.0.0/24")", R"("10.20.0.1")", R"(["10.20.0.53"])",
       R"([{"endingIPAddress":"10.20.0.99","startingIPAddress":"10.20.0.10"},)"
       R"({"endingIPAddress":"10.20.0.250","startingIPAddress":"10.20.0.200"}])",
       "", 12},
      {"net-0003", R"("demo-public")", "pub-vlan", 2001, R"("172.31.10.0/29")", R"("172.31.10.1")", R"(["192.0.2.53"])",
       R"([{"endingIPAddress":"172.31.10.6","startingIPAddress":"172.31.10.2"}])",
       R"([{"endingIPAddress":"203.0.113.14","startingIPAddress":"203.0.113.10"}])", 2},
  };
}

std::string Href(const std::string& id) {
  return std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/networks/" + id;
}

std::string Full(const DemoNetwork& n) {
  const int total = n.type == "pub-vlan" ? 5 : 250;
  std::string s = "{";
  s += "\"cidr\":" + n.cidr + ",\"dnsServers\":" + n.dns + ",";
  if (!n.gateway.empty()) s += "\"gateway\":" + n.gateway + ",";
  s += R"("ipAddressMetrics":{"available":)" + std::to_string(total - n.used) + ",\"total\":" +
       std::to_string(total) + ",\"used\":" + std::to_string(n.used) +
       ",\"utilization\":" + std::to_string(n.used * 100 / total) + "},";
  s += "\"ipAddressRanges\":" + n.ranges + ",\"jumbo\":false,\"name\":" + n.name + ",\"networkID\":\"" + n.id + "\",";
  if (!n.public_ranges.empty()) s += "\"publicIPAddressRanges\":" + n.public_ranges + ",";
  s += "\"type\":\"" + n.type + "\",\"vlanID\":" + std::to_string(n.vlan) + "}";
  return s;
}

std::string Listing() {
  std::string s = R"({"networks":[)";
  bool first = true;
  for (const auto& n : Networks()) {
    if (!first) s += ',';
    first = false;
    s += "{\"href\":\"" + Href(n.id) + "\",\"jumbo\":false,\"name\":" + n.name + ",\"networkID\":\"" + n.id +
         "\",\"type\":\"" + n.type + "\",\"vlanID\":" + std::to_string(n.vlan) + "}";
  }
  return s + "]}";
}

Answer NotFound() {
  return Json(404, R"({"code":404,"description":"network does not exist","error":"not found"})");
}

}  // namespace

void AddDemoNetworkRoutes(FakeService& service) {
  const std::string base = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/networks";
  // The demo network a request's path names.
  auto named = [base](const RecordedRequest& r) -> std::optional<DemoNetwork> {
    const std::string id = r.Path().substr(base.size() + 1);
    for (const auto& n : Networks()) {
      if (n.id == id) return n;
    }
    return std::nullopt;
  };

  service.On("GET", base, [](const RecordedRequest&) { return Json(200, Listing()); });
  service.On("GET", base + "/*", [named](const RecordedRequest& r) {
    auto n = named(r);
    return n ? Json(200, Full(*n)) : NotFound();
  });

  // A network of an existing name is answered 200 with that network; any
  // other is made (201) from what the request asks.
  service.On("POST", base, [](const RecordedRequest& r) {
    auto name = RequestMember(r.body, "name");
    auto type = RequestMember(r.body, "type");
    if (!name || !type || (*type != R"("vlan")" && *type != R"("pub-vlan")")) {
      return Json(400, R"({"code":400,"description":"name and type (vlan or pub-vlan) are required","error":"bad request"})");
    }
    for (const auto& n : Networks()) {
      if (n.name == *name) return Json(200, Full(n));
    }
    DemoNetwork made;
    made.id = "net-0004";
    made.name = *name;
    made.type = type->substr(1, type->size() - 2);
    made.vlan = 104;
    if (made.type == "pub-vlan") {
      made.cidr = R"("172.31.20.0/29")";
      made.gateway = R"("172.31.20.1")";
      made.ranges = R"([{"endingIPAddress":"172.31.20.6","startingIPAddress":"172.31.20.2"}])";
      made.public_ranges = R"([{"endingIPAddress":"203.0.113.22","startingIPAddress":"203.0.113.18"}])";
    } else {
      made.cidr = RequestMember(r.body, "cidr").value_or("\"\"");
      made.gateway = RequestMember(r.body, "gateway").value_or("");
      made.ranges = RequestMember(r.body, "ipAddressRanges").value_or("[]");
    }
    made.dns = RequestMember(r.body, "dnsServers").value_or("[]");
    return Json(201, Full(made));
  });

  service.On("PUT", base + "/*", [named](const RecordedRequest& r) {
    auto n = named(r);
    if (!n) return NotFound();
    if (auto v = RequestMember(r.body, "name")) n->name = *v;
    if (auto v = RequestMember(r.body, "gateway")) n->gateway = *v;
    if (auto v = RequestMember(r.body, "dnsServers")) n->dns = *v;
    if (auto v = RequestMember(r.body, "ipAddressRanges")) n->ranges = *v;
    return Json(200, Full(*n));
  });

  service.On("DELETE", base + "/*", [named](const RecordedRequest& r) { return named(r) ? Json(200, "{}") : NotFound(); });
}

}  // namespace qi::tests
