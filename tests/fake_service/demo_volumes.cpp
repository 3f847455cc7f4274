// Demo data: the volumes, the volumes of instances and the storage types of
// the demo cloud instance. The first five demo servers each have a boot
// volume, the first also a data volume; one more data volume is free. The
// answers follow the requests (a new volume carries the name asked for) but
// nothing changes between requests.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_service/fake_service.h"

namespace qi::tests {
namespace {

struct DemoVolume {
  std::string id, name, disk_type, state;
  std::string size;  // JSON number text
  bool shareable = false, bootable = false;
  std::vector<int> servers;  // the demo servers it is attached to
};

constexpr int kBootVolumes = 5;

std::vector<DemoVolume> MakeVolumes() {
  std::vector<DemoVolume> out;
  for (int i = 0; i < kBootVolumes; ++i) {
    std::string n = std::to_string(i);
    out.push_back({"vol-" + std::to_string(1000 + i), "demo-server-" + std::string(5 - n.size(), '0') + n + "-boot",
                   "brisk", "in-use", "20", false, true, {i}});
  }
  out.push_back({"vol-2000", "demo-shared-data", "ample", "available", "100", true, false, {}});
  out.push_back({"vol-2001", "demo-logs", "ample", "in-use", "0.5", false, false, {0}});
  return out;
}

// A member of a volume's JSON form; token is a JSON value text.
void Member(std::string& out, std::string_view key, const std::string& token) {
  if (out.size() > 1) out += ',';
  out.append("\"").append(key).append("\":").append(token);
}

// A volume's JSON form: the listing entry (with its href) or the full record.
// The name, disk type, size and yes-or-no members come as JSON texts, so an
// answer can carry those the request asked for.
struct VolumeJSON {
  std::string name, disk_type, size, shareable, bootable, state;
};

std::string Volume(const DemoVolume& v, bool listed, const VolumeJSON* asked = nullptr) {
  VolumeJSON j{Quoted(v.name), Quoted(v.disk_type), v.size, v.shareable ? "true" : "false",
               v.bootable ? "true" : "false", Quoted(v.state)};
  if (asked) {
    if (!asked->name.empty()) j.name = asked->name;
    if (!asked->disk_type.empty()) j.disk_type = asked->disk_type;
    if (!asked->size.empty()) j.size = asked->size;
    if (!asked->shareable.empty()) j.shareable = asked->shareable;
    if (!asked->bootable.empty()) j.bootable = asked->bootable;
    if (!asked->state.empty()) j.state = asked->state;
  }
  std::string servers = "[";
  for (int s : v.servers) servers += (servers.size() > 1 ? "," : "") + Quoted(DemoServerID(s));
  servers += "]";
  std::string out = "{";
  if (!listed) Member(out, "bootVolume", v.bootable && !v.servers.empty() ? "true" : "false");
  Member(out, "bootable", j.bootable);
  Member(out, "creationDate", "\"2026-11-02T09:14:02.000Z\"");
  if (!listed) Member(out, "deleteOnTermination", v.bootable ? "true" : "false");
  Member(out, "diskType", j.disk_type);
  if (listed) {
    Member(out, "href", Quoted(std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/volumes/" + v.id));
  }
  Member(out, "lastUpdateDate", "\"2026-12-01T08:00:00.000Z\"");
  Member(out, "name", j.name);
  Member(out, "qvmInstanceIDs", servers);
  Member(out, "shareable", j.shareable);
  Member(out, "size", j.size);
  Member(out, "state", j.state);
  Member(out, "volumeID", Quoted(v.id));
  Member(out, "wwn", Quoted("600A0B1C2D3E4F5A6B000000000" + v.id.substr(4)));
  return out + "}";
}

std::string List(const std::vector<const DemoVolume*>& volumes) {
  std::string out = R"({"volumes":[)";
  for (size_t i = 0; i < volumes.size(); ++i) out += (i ? "," : "") + Volume(*volumes[i], true);
  return out + "]}";
}

// The value of a member of a request body as its JSON text; "" when the body
// has none.
std::string Token(const std::string& body, std::string_view key) { return RequestMember(body, key).value_or(""); }

// The index of a demo server's id, -1 for any other text.
int ServerIndex(const std::string& id) {
  if (id.size() < 12) return -1;
  char* end = nullptr;
  long long i = std::strtoll(id.c_str() + id.size() - 12, &end, 16);
  if (*end != '\0' || i < 0 || i > 1000000) return -1;
  return DemoServerID(static_cast<int>(i)) == id ? static_cast<int>(i) : -1;
}

// The segment of a path after its prefix, up to the next "/".
std::string Segment(const std::string& path, size_t at) { return path.substr(at, path.find('/', at) - at); }

const char kNoVolume[] = R"({"code":404,"description":"volume does not exist","error":"not found"})";
const char kNoServer[] = R"({"code":404,"description":"qvm-instance does not exist","error":"not found"})";

}  // namespace

void AddDemoVolumeRoutes(FakeService& service) {
  auto volumes = std::make_shared<const std::vector<DemoVolume>>(MakeVolumes());
  auto find = [volumes](const std::string& id) -> const DemoVolume* {
    for (const auto& v : *volumes) {
      if (v.id == id) return &v;
    }
    return nullptr;
  };
  const std::string ci = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance;
  const std::string base = ci + "/volumes";

  // The volumes of the cloud instance.
  service.On("GET", base, [volumes](const RecordedRequest&) {
    std::vector<const DemoVolume*> all;
    for (const auto& v : *volumes) all.push_back(&v);
    return Json(200, List(all));
  });
  service.On("GET", base + "/*", [find, base](const RecordedRequest& r) {
    const DemoVolume* v = find(Segment(r.Path(), base.size() + 1));
    return v ? Json(200, Volume(*v, false)) : Json(404, kNoVolume);
  });
  service.On("POST", base, [](const RecordedRequest& r) {
    DemoVolume made{"vol-3000", "", "", "", "", false, false, {}};
    VolumeJSON asked{Token(r.body, "name"), Token(r.body, "diskType"), Token(r.body, "size"),
                     Token(r.body, "shareable"), "", "\"creating\""};
    return Json(202, Volume(made, false, &asked));
  });
  service.On("PUT", base + "/*", [find, base](const RecordedRequest& r) {
    const DemoVolume* v = find(Segment(r.Path(), base.size() + 1));
    if (!v) return Json(404, kNoVolume);
    VolumeJSON asked{Token(r.body, "name"), "", Token(r.body, "size"), Token(r.body, "shareable"),
                     Token(r.body, "bootable"), ""};
    return Json(200, Volume(*v, false, &asked));
  });
  service.On("DELETE", base + "/*", [find, base](const RecordedRequest& r) {
    return find(Segment(r.Path(), base.size() + 1)) ? Json(200, "{}") : Json(404, kNoVolume);
  });
  service.On("POST", base + "/clone", [volumes](const RecordedRequest& r) {
    std::string cloned;
    for (const auto& v : *volumes) {
      if (r.body.find(Quoted(v.id)) == std::string::npos) continue;
      cloned += (cloned.empty() ? "" : ",") + Quoted(v.id) + ":" + Quoted("clone-" + v.id);
    }
    return Json(200, R"({"clonedVolumes":{)" + cloned + "}}");
  });
  service.On("POST", std::string("/qcloud/v2/cloud-instances/") + kDemoCloudInstance + "/volumes",
             [](const RecordedRequest& r) {
               int count = std::atoi(Token(r.body, "count").c_str());
               if (count < 1) count = 1;
               if (count > 20) count = 20;
               std::string name = Token(r.body, "name");
               std::vector<DemoVolume> made;
               for (int i = 0; i < count; ++i) {
                 made.push_back({"vol-" + std::to_string(3000 + i), "", "", "", "", false, false, {}});
               }
               std::string out = R"({"volumes":[)";
               for (int i = 0; i < count; ++i) {
                 VolumeJSON asked{name.size() > 1 ? name.substr(0, name.size() - 1) + "-" + std::to_string(i + 1) + "\""
                                                  : "",
                                  Token(r.body, "diskType"), Token(r.body, "size"), Token(r.body, "shareable"), "",
                                  "\"creating\""};
                 out += (i ? "," : "") + Volume(made[static_cast<size_t>(i)], true, &asked);
               }
               return Json(201, out + "]}");
             });

  // The volumes of one server: listed, read, attached, changed, made the
  // boot volume, detached.
  const std::string servers = ci + "/qvm-instances/";
  service.On("GET", servers + "*/volumes", [volumes, servers](const RecordedRequest& r) {
    int server = ServerIndex(Segment(r.Path(), servers.size()));
    if (server < 0) return Json(404, kNoServer);
    std::vector<const DemoVolume*> attached;
    for (const auto& v : *volumes) {
      for (int s : v.servers) {
        if (s == server) attached.push_back(&v);
      }
    }
    return Json(200, List(attached));
  });
  // The server and the volume of a request on one attachment; the answer
  // when one of them is unknown.
  auto pair = [find, servers](const RecordedRequest& r, const DemoVolume** volume) -> const char* {
    const std::string path = r.Path();
    int server = ServerIndex(Segment(path, servers.size()));
    if (server < 0) return kNoServer;
    const std::string marker = "/volumes/";
    *volume = find(Segment(path, path.find(marker, servers.size()) + marker.size()));
    return *volume ? nullptr : kNoVolume;
  };
  // Reading an attachment answers the volume; attaching, changing, making
  // bootable and detaching answer as the API declares, and change nothing.
  struct Action {
    const char* method;
    const char* pattern;
    int status;
  };
  for (const Action& a : {Action{"GET", "*/volumes/*", 200}, Action{"POST", "*/volumes/*", 200},
                          Action{"PUT", "*/volumes/*", 200}, Action{"PUT", "*/volumes/*/setboot", 200},
                          Action{"DELETE", "*/volumes/*", 202}}) {
    const bool read = std::string_view(a.method) == "GET";
    service.On(a.method, servers + a.pattern, [pair, read, status = a.status](const RecordedRequest& r) {
      const DemoVolume* v = nullptr;
      if (const char* missing = pair(r, &v)) return Json(404, missing);
      return Json(status, read ? Volume(*v, false) : "{}");
    });
  }

  // The broker's storage types of every region; the demo targets xq-west-2.
  service.On("GET", "/broker/v1/storage-types", 200,
             R"json({"xq-east-1":[{"default":true,"description":"Brisk (14 ops per GB)","state":"active","type":"brisk"}],)json"
             R"json("xq-west-2":[{"default":true,"description":"Brisk (14 ops per GB)","state":"active","type":"brisk"},)json"
             R"json({"description":"Ample (6 ops per GB)","state":"active","type":"ample"},)json"
             R"json({"description":"Steady (5500 ops)","state":"inactive","type":"steady"}],)json"
             R"json("zr-ka-1":[{"default":true,"description":"Ample (6 ops per GB)","state":"active","type":"ample"}]})json");
}

}  // namespace qi::tests
